#pragma once

#include "Clock.h"

#include <QList>

// A clock that only moves when the code under test waits on it: delays return at once and
// advance the time, so a half-second push or a five-second wait costs nothing in a test.
class ManualClock final : public Clock {
public:
    qint64 milliseconds() const override { return mNow; }
    void delay(std::chrono::milliseconds duration) override {
        mDelays.append(duration.count());
        mNow += duration.count();
    }

    void advance(qint64 ms) { mNow += ms; }
    const QList<qint64>& delays() const { return mDelays; }

private:
    qint64 mNow = 0;
    QList<qint64> mDelays;
};
