#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <chrono>

// Time as the panel sees it: a tick counter at 60 per second and a blocking delay.
// The product uses SystemClock; tests drive a manual clock so that no test sleeps.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the clock started.
    virtual qint64 milliseconds() const = 0;
    // Blocks the calling (user-interface) thread for the given time.
    virtual void delay(std::chrono::milliseconds duration) = 0;
    // The date and time of day, in UTC: what a certificate's validity is measured against.
    virtual QDateTime utcNow() const = 0;

    qint64 ticks() const { return milliseconds() * 60 / 1000; }
    // Blocks until ticks() has moved on by more than `count` from `start`.
    void waitForTicksAfter(qint64 start, qint64 count);
};

class SystemClock final : public Clock {
public:
    SystemClock();
    qint64 milliseconds() const override;
    void delay(std::chrono::milliseconds duration) override;
    QDateTime utcNow() const override;

private:
    QElapsedTimer mTimer;
};
