#pragma once

#include "PanelFixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class AudioSelector;
class ChoiceButton;
class QAbstractButton;

// A shown panel started from a stored audio and video state of the test's choosing, so that a
// test can click as the operator does and read back what was sent and stored.
class AudioPanelFixture : public PanelFixture {
protected:
    using Selector = AudioSelector* ControlPanelWindow::*;
    using Choice = ChoiceButton* AudioSelector::*;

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

    static QList<QByteArray> times(int count, const char* command);

    // Starts on a new settings file, stores `statements`, then starts again from them with the
    // window shown. The line holds the commands of that second start only.
    void startWith(const QStringList& statements);
    // Quits and starts again on the same settings file, the window shown; the line and the
    // messages hold that start's only.
    void restart();

    // The operator's click: the mouse press (which a Push never makes), then the release.
    void click(QAbstractButton* button);
    ChoiceButton* choice(Selector selector, Choice button) const;
};
