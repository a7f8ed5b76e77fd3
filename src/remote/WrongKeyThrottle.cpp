/*
 * Keeps, for each address, the times of its recent wrong keys and a deadline checked against the
 * panel's clock. isHeldBack only reads that record, recordWrongKey makes the penalties longer, and
 * forgive drops the record.
 */
#include "remote/WrongKeyThrottle.h"

#include "platform/Clock.h"

#include <algorithm>

WrongKeyThrottle::WrongKeyThrottle(const Clock& clock) : mClock(clock) {}

bool WrongKeyThrottle::isHeldBack(const QHostAddress& peer) const {
    const auto record = mRecords.constFind(peer);
    return record != mRecords.cend() && mClock.milliseconds() < record->heldBackUntil;
}

void WrongKeyThrottle::recordWrongKey(const QHostAddress& peer) {
    const qint64 now = mClock.milliseconds();
    Record& record = mRecords[peer];
    record.wrongKeyTimes.removeIf([now](qint64 at) { return now - at >= kWindowMs; });
    record.wrongKeyTimes.append(now);
    if (record.wrongKeyTimes.size() < kWrongKeysAllowed)
        return;
    // Example: the fifth wrong key within a minute holds the address back 2 s, the next run 4 s,
    // then 8 s, up to five minutes at most.
    record.heldBackUntil = now + record.nextPenaltyMs;
    record.nextPenaltyMs = std::min(record.nextPenaltyMs * 2, kLongestPenaltyMs);
    // The next run of wrong keys is counted afresh once this penalty is served.
    record.wrongKeyTimes.clear();
}

void WrongKeyThrottle::forgive(const QHostAddress& peer) {
    mRecords.remove(peer);
}
