#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>

class Clock;

// Slows down whoever guesses at the access key: after a few wrong keys in a short while, an
// address is turned away without its key even being looked at, for a time that doubles with
// every new run of wrong keys. Nothing waits or sleeps; the time comes from the panel's clock.
class WrongKeyThrottle {
public:
    static constexpr int kWrongKeysAllowed = 5;
    static constexpr qint64 kWindowMs = 60'000;
    static constexpr qint64 kFirstPenaltyMs = 2'000;
    static constexpr qint64 kLongestPenaltyMs = 5 * 60'000;

    explicit WrongKeyThrottle(const Clock& clock);

    // Whether a key from this address is to be refused unchecked.
    bool isHeldBack(const QHostAddress& peer) const;
    void recordWrongKey(const QHostAddress& peer);
    // A right key ends the address's record: the next slip starts again at the first penalty.
    void forgive(const QHostAddress& peer);

private:
    struct Record {
        QList<qint64> wrongKeyTimes;
        qint64 heldBackUntil = 0;
        qint64 nextPenaltyMs = kFirstPenaltyMs;
    };

    const Clock& mClock;
    QHash<QHostAddress, Record> mRecords;
};
