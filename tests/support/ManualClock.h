#pragma once

#include "platform/Clock.h"

#include <QList>
#include <QTimeZone>
#include <functional>

// A clock that only moves when the code under test waits on it: delays return at once and
// advance the time, so a half-second push or a five-second wait costs nothing in a test.
class ManualClock final : public Clock {
public:
    qint64 milliseconds() const override { return mNow; }
    void delay(std::chrono::milliseconds duration) override {
        mDelays.append(duration.count());
        // At the start of the wait, as the operator sees the panel for all of it.
        if (mOnDelay)
            mOnDelay(duration.count());
        mNow += duration.count();
    }

    // Runs at the start of every delay, with its length in milliseconds.
    void onDelay(std::function<void(qint64)> watcher) { mOnDelay = std::move(watcher); }

    // A fixed day, so that a test's certificates are valid or expired by its own choice.
    QDateTime utcNow() const override { return kWallStart.addMSecs(mNow); }

    void advance(qint64 ms) { mNow += ms; }
    const QList<qint64>& delays() const { return mDelays; }

    static inline const QDateTime kWallStart{QDate(2026, 3, 2), QTime(12, 0), QTimeZone::utc()};

private:
    qint64 mNow = 0;
    QList<qint64> mDelays;
    std::function<void(qint64)> mOnDelay;
};
