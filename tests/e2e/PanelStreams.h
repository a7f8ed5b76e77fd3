#pragma once

#include <QByteArray>
#include <QStringList>
#include <initializer_list>

// What the panel sends and keeps on the two starts every end-to-end test begins with.
namespace PanelStreams {

// The commands one after another, as they go down the line.
inline QByteArray stream(std::initializer_list<QByteArray> commands,
                         std::initializer_list<int> portMasks) {
    QByteArray bytes;
    for (const QByteArray& command : commands)
        bytes += command;
    for (const int mask : portMasks)
        bytes += QByteArray("P") + char(mask);
    return bytes;
}

// A first start: the whole default state, in order.
inline const QByteArray kFirstStart =
    stream({"M2", "V1555", "V1555", "V1555", "R1", "A1", "V1555", "V1555", "O1", "O14", "O144",
            "O1444", "O1444", "O1444", "O1444", "O1444", "O1444", "O1444"},
           {0, 0, 0, 0, 16, 48, 112, 240});

inline const QList<QStringList> kDefaultVideo = {{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}};
inline const QList<QStringList> kDefaultAudio = {{"0", "1", "4", "4", "4"}};
inline const QList<QStringList> kDefaultPortZone = {{"1", "1", "1", "1", "0", "0", "0", "0"}};

// A stored state unlike the defaults in every column, on port 0 (the published terminal).
inline const QStringList kUnusualState = {
    "UPDATE Video SET Monitor = '3', Projector = '1', ZoneA = '2', ZoneB = '3', "
    "AVSource = 'A2', Split = 1, Scaler = 2, Microphone = 1, SerialPort = 0",
    "UPDATE Audio SET AudioOn = 1, Amp = '2', PC = '3', ZoneA = '1', ZoneB = '2'",
    "UPDATE PortZone SET P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 1, P6 = 1, P7 = 1, P8 = 1"};

// The start that restores kUnusualState.
inline const QByteArray kUnusualStart =
    stream({"M1", "V3123", "V3123", "A2", "V3123", "V3123", "V3123", "A2", "R3", "A2", "V3123",
            "V3123", "O2312", "O2312", "O2312", "O2312", "O2312"},
           {1, 3, 7, 15, 15, 15, 15, 15});

inline const QList<QStringList> kUnusualVideo = {{"3", "1", "2", "3", "A2", "1", "2", "1", "0"}};
inline const QList<QStringList> kUnusualAudio = {{"1", "2", "3", "1", "2"}};
inline const QList<QStringList> kUnusualPortZone = {{"0", "0", "0", "0", "1", "1", "1", "1"}};

} // namespace PanelStreams
