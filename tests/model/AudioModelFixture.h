#pragma once

#include "ModelFixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class ChoiceControl;

// The panel model for the tests of the audio matrix, the microphone and the port zones: started
// from a stored state of the test's choosing or from a brand-new settings file, with the stored
// rows and the line read back as text.
class AudioModelFixture : public ModelFixture {
protected:
    // What the settings file refuses every update of the Audio row with, once
    // refuseAudioUpdates() is stored.
    static const QString kRefusal;

    // The Audio row as read back: AudioOn, then the codes of AMP, PC, Zone A and Zone B given
    // one character each ("2314").
    static QStringList audioRow(bool on, const char* codes);
    // The statement that stores that row.
    static QString storeAudio(bool on, const char* codes);
    // The statement that stores the monitor, projector, Zone A and Zone B codes ("1522") and
    // the split mode in the Video row.
    static QString storeVideo(const char* codes, bool split);
    static QString refuseAudioUpdates();

    // An audio choice by its object name, "AmpAudio.PC2".
    ChoiceControl& audioChoice(const QString& name) const;
};
