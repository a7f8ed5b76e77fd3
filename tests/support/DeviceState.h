#pragma once

#include <QByteArray>
#include <QString>

// What the Kelvane ends up in after receiving `stream`, as one line:
// "V1555 A1 R1 M2 O1444 P240" (video codes, A/V source, resolution, microphone, audio codes,
// port zone mask); '-' for anything the stream never set.
QString deviceStateAfter(const QByteArray& stream);
