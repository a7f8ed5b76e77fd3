#pragma once

#include <QByteArray>
#include <QString>

// One unit of the byte stream as the device cuts it: a whole command, a command whose field
// byte the device cannot use, or a single byte that starts no command.
struct KelvaneCommand {
    enum class Kind {
        Video,      // "V" + up to four display codes
        Audio,      // "O" + up to four audio codes
        PortZones,  // "P" + one mask byte
        AvSource,   // "A" + source digit
        Microphone, // "M" + on/off digit
        Resolution, // "R" + resolution digit
        InfraRed,   // "I" + play/learn digit + source digit + key digit
        Malformed,  // a known family letter with a field byte out of range, or cut short
        UnknownByte // a byte that starts no command
    };

    Kind kind = Kind::UnknownByte;
    // Exactly as received, family letter included.
    QByteArray bytes;
    // Why a Malformed command was refused; empty otherwise.
    QString problem;

    QByteArray fields() const { return bytes.mid(1); }
    bool operator==(const KelvaneCommand&) const = default;
};
