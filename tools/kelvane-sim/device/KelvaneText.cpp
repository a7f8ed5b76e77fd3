/*
 * Maps single code bytes to operator text. Each code set has its own switch, where '\0' reads
 * "unknown" and any other unlisted byte goes through unknownCode. unknownCode shows the byte via
 * readableBytes, so non-printing bytes stay visible. Key digits go through keyNumber into a
 * twelve-entry label table, and portZones splits a mask into two port lists.
 */
#include "KelvaneText.h"

#include <QStringList>
#include <array>

namespace {
// Indexed by key number minus one: '1' gives "Up", 'C' gives "Next".
constexpr std::array<const char*, 12> kKeyLabels{"Up",      "Select",   "Down",    "Power",
                                                 "Pause",   "Eject",    "Reverse", "Play",
                                                 "Forward", "Previous", "Stop",    "Next"};

// Key digits are upper-case hex 1..C; -1 for anything else.
int keyNumber(char keyDigit) {
    // Lower-case 'a' to 'c' fall through to -1.
    if (keyDigit >= '1' && keyDigit <= '9')
        return keyDigit - '0';
    if (keyDigit >= 'A' && keyDigit <= 'C')
        return keyDigit - 'A' + 10;
    return -1;
}
} // namespace

QString KelvaneText::readableBytes(const QByteArray& bytes) {
    QString text;
    for (const char byte : bytes) {
        // The unsigned value makes bytes above 0x7F compare as 128 to 255 rather than as negative.
        // With 0x20 excluded, a space shows as "\x20", and 0xFF shows as "\xFF".
        const auto value = static_cast<unsigned char>(byte);
        // A backslash is doubled so that a literal backslash cannot be mistaken for the start of
        // an escape.
        if (byte == '\\')
            text += QStringLiteral("\\\\");
        else if (value > 0x20 && value < 0x7F)
            text += QLatin1Char(byte);
        else
            text += QStringLiteral("\\x") +
                    QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return text;
}

QString KelvaneText::unknownCode(char code) {
    return QStringLiteral("unknown code '%1'").arg(readableBytes(QByteArray(1, code)));
}

QString KelvaneText::displayName(char code) {
    switch (code) {
    case '\0':
        return QStringLiteral("unknown");
    case '1':
        return QStringLiteral("PC1 VGA");
    case '2':
        return QStringLiteral("PC2 VGA");
    case '3':
        return QStringLiteral("A/V input");
    case '5':
        return QStringLiteral("dark");
    default:
        return unknownCode(code);
    }
}

QString KelvaneText::audioName(char code) {
    switch (code) {
    case '\0':
        return QStringLiteral("unknown");
    case '1':
        return QStringLiteral("PC1");
    case '2':
        return QStringLiteral("PC2");
    case '3':
        return QStringLiteral("A/V");
    case '4':
        return QStringLiteral("mute");
    default:
        return unknownCode(code);
    }
}

QString KelvaneText::resolutionName(char code) {
    switch (code) {
    case '\0':
        return QStringLiteral("unknown");
    case '1':
        return QStringLiteral("800 x 600");
    case '2':
        return QStringLiteral("1024 x 768");
    case '3':
        return QStringLiteral("1280 x 1024");
    case '4':
        return QStringLiteral("1440 x 900");
    default:
        return unknownCode(code);
    }
}

QString KelvaneText::microphoneName(char code) {
    switch (code) {
    case '\0':
        return QStringLiteral("unknown");
    case '1':
        return QStringLiteral("on");
    case '2':
        return QStringLiteral("off");
    default:
        return unknownCode(code);
    }
}

// Only '1' to '4' are sources here; '0' counts as an unknown code, which is why irSourceName
// handles '0' before calling this.
QString KelvaneText::sourceDigit(char code) {
    if (code >= '1' && code <= '4')
        return QString(QLatin1Char(code));
    return code == '\0' ? QStringLiteral("unknown") : unknownCode(code);
}

QString KelvaneText::irSourceName(char code) {
    if (code == '0')
        return QStringLiteral("no source");
    return QStringLiteral("source %1").arg(sourceDigit(code));
}

QString KelvaneText::keyLabel(char keyDigit) {
    const int number = keyNumber(keyDigit);
    // A non-negative number is always 1 to 12, so number - 1 stays inside kKeyLabels.
    return number < 0 ? unknownCode(keyDigit) : QLatin1String(kKeyLabels[number - 1]);
}

QString KelvaneText::keyName(char keyDigit) {
    const int number = keyNumber(keyDigit);
    if (number < 0)
        return unknownCode(keyDigit);
    return QStringLiteral("key %1 %2").arg(number).arg(QLatin1String(kKeyLabels[number - 1]));
}

QString KelvaneText::portZones(quint8 mask) {
    QStringList zoneA;
    QStringList zoneB;
    // Bit port-1 set puts that port in zone B, clear puts it in A. Mask 240 (0xF0) gives A: P1-P4
    // and B: P5-P8; mask 0 gives B "none".
    for (int port = 1; port <= 8; ++port)
        (mask & (1u << (port - 1)) ? zoneB : zoneA).append(QStringLiteral("P%1").arg(port));
    const auto group = [](const QStringList& ports) {
        return ports.isEmpty() ? QStringLiteral("none") : ports.join(QLatin1Char(' '));
    };
    return QStringLiteral("A: %1   B: %2   (mask %3)").arg(group(zoneA), group(zoneB)).arg(mask);
}
