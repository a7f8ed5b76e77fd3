#pragma once

#include <QByteArray>
#include <QString>

// Every command the panel sends to the Kelvane, spelled once, as the bytes that go on the line.
// The line has no terminator and no checksum: nothing is added to what these return. The
// device simulator cuts the stream by the same family letters.
namespace KelvaneProtocol {

// The first byte of each command family.
inline constexpr char kVideo = 'V';
inline constexpr char kAudio = 'O';
inline constexpr char kPortZones = 'P';
inline constexpr char kAVSource = 'A';
inline constexpr char kMicrophone = 'M';
inline constexpr char kResolution = 'R';
inline constexpr char kInfraRed = 'I';

// "V" and the display codes of the monitor, the projector, Zone A and Zone B as the panel holds
// them ("1" PC1 VGA, "2" PC2 VGA, "3" A/V input, "5" dark).
QByteArray video(const QString& monitor, const QString& projector, const QString& zoneA,
                 const QString& zoneB);
// "O" and the audio codes of the amplifier, the PC output, Zone A and Zone B ("1" PC1, "2" PC2,
// "3" A/V, "4" mute).
QByteArray audio(const QString& amp, const QString& pc, const QString& zoneA, const QString& zoneB);
// "A1" to "A4": the source that feeds the A/V input.
QByteArray avSource(int number);
// "R1" to "R4" for the scaler's rows 0 to 3.
QByteArray resolution(int row);
// "M1" on, "M2" off.
QByteArray microphone(bool on);
// "P" and one byte holding the mask of the ports in Zone B, whatever its value: always two
// bytes on the line.
QByteArray portZones(quint8 mask);
// "I1" to play, "I2" to learn: the source as a decimal digit, the key (1 to 12) as upper-case
// hexadecimal without leading zeros.
QByteArray irPlay(int source, int key);
QByteArray irLearn(int source, int key);

} // namespace KelvaneProtocol
