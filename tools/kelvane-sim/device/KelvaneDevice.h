#pragma once

#include "KelvaneCommand.h"

#include <QList>
#include <QStringList>
#include <array>
#include <optional>
#include <set>
#include <utility>

// What the device has been told so far, and what it makes of each command. Codes are kept as
// the bytes the panel sent ('\0' for "not told yet"), so that an unknown code is shown as
// received instead of being lost.
class KelvaneDevice {
public:
    enum class Display { Monitor, Projector, ZoneA, ZoneB };
    enum class AudioOutput { Amp, Pc, ZoneA, ZoneB };

    // Changes the state and returns the readable line for the command,
    // e.g. "V1555  video: monitor PC1 VGA, projector dark, Zone A dark, Zone B dark".
    QString apply(const KelvaneCommand& command);
    QStringList applyAll(const QList<KelvaneCommand>& commands);

    // Plain aligned text, headed "Kelvane device state".
    QStringList stateTable() const;

    char display(Display display) const { return mDisplays[int(display)]; }
    char audio(AudioOutput output) const { return mAudio[int(output)]; }
    char avSource() const { return mAvSource; }
    char microphone() const { return mMicrophone; }
    char resolution() const { return mResolution; }
    std::optional<quint8> portMask() const { return mPortMask; }
    bool isLearned(char source, char keyDigit) const;

    int commandCount() const { return mCommands; }
    int malformedCount() const { return mMalformed; }
    int unknownByteCount() const { return mUnknownBytes; }

private:
    QString applyVideo(const QByteArray& codes);
    QString applyAudio(const QByteArray& codes);
    QString applyInfraRed(const QByteArray& fields);
    QString displayWithSource(char code) const;
    QString audioWithSource(char code) const;
    QString learnedKeys() const;

    std::array<char, 4> mDisplays{};
    std::array<char, 4> mAudio{};
    char mAvSource = '\0';
    char mMicrophone = '\0';
    char mResolution = '\0';
    std::optional<quint8> mPortMask;
    // (source digit, key digit); ordered so the table lists them by source, then key.
    std::set<std::pair<char, char>> mLearned;
    int mCommands = 0;
    int mMalformed = 0;
    int mUnknownBytes = 0;
};
