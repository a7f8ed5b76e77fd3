#pragma once

#include "KelvaneCommand.h"

#include <QList>

// Cuts the panel's byte stream into commands the way the device does. The line has no
// terminator, so a V or O with fewer than four digits only ends when the next byte arrives,
// when the line has been quiet for a while (completeRouting) or when the stream ends (finish).
// Holds no I/O: bytes in, commands out.
class KelvaneDecoder {
public:
    // Bytes may arrive in any chunks; a command split across calls is kept until complete.
    QList<KelvaneCommand> feed(const QByteArray& bytes);
    // The line has gone quiet: a pending V or O is taken as complete. A fixed-length command
    // keeps waiting, since its remaining bytes are part of it whenever they come.
    QList<KelvaneCommand> completeRouting();
    // The stream has ended: whatever is pending is completed, a cut-short command as malformed.
    QList<KelvaneCommand> finish();

    bool hasPending() const { return mFamily >= 0; }

private:
    void consume(char byte, QList<KelvaneCommand>& out);
    KelvaneCommand takePending();

    // Index into the family table of the command being collected; -1 between commands.
    int mFamily = -1;
    QByteArray mPending;
};
