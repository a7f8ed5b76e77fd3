#pragma once

#include <QByteArray>
#include <QString>

// The device's codes as an operator reads them. A code of '\0' means the device has not been
// told yet; a code it does not know is shown as such rather than guessed.
class KelvaneText {
public:
    // Printable ASCII as is, everything else (and space) as \xNN, a backslash as \\.
    static QString readableBytes(const QByteArray& bytes);

    // Display codes of V: PC1 VGA, PC2 VGA, A/V input, dark.
    static QString displayName(char code);
    // Audio codes of O: PC1, PC2, A/V, mute.
    static QString audioName(char code);
    static QString resolutionName(char code);
    static QString microphoneName(char code);
    // The A/V source digit alone ("2"), for the A command and the state table.
    static QString sourceDigit(char code);
    // The source an IR command addresses: "source 2", or "no source" for '0'.
    static QString irSourceName(char code);
    // "key 8 Play" for the hex key digit '8'.
    static QString keyName(char keyDigit);
    // Short key name alone ("Play").
    static QString keyLabel(char keyDigit);
    // "A: P1 P2 P3 P4   B: P5 P6 P7 P8   (mask 240)"
    static QString portZones(quint8 mask);

private:
    static QString unknownCode(char code);
};
