#include "platform/Clock.h"

#include <thread>

void Clock::waitForTicksAfter(qint64 start, qint64 count) {
    // Sleep straight to the first millisecond of the wanted tick instead of spinning on the
    // counter; the loop only guards against a delay that comes back early.
    const qint64 wantedTick = start + count + 1;
    while (ticks() < wantedTick) {
        const qint64 wantedMs = (wantedTick * 1000 + 59) / 60;
        delay(std::chrono::milliseconds(std::max<qint64>(1, wantedMs - milliseconds())));
    }
}

SystemClock::SystemClock() {
    mTimer.start();
}

qint64 SystemClock::milliseconds() const {
    return mTimer.elapsed();
}

QDateTime SystemClock::utcNow() const {
    return QDateTime::currentDateTimeUtc();
}

void SystemClock::delay(std::chrono::milliseconds duration) {
    // The kernel wakes a sleeping thread late, by a tenth of a millisecond and more, which is
    // felt on the 10 ms pause before each command: sleep to just short of the end and watch
    // the clock for the rest.
    constexpr std::chrono::microseconds kLastStretch{300};
    const auto end = std::chrono::steady_clock::now() + duration;
    if (duration > kLastStretch)
        std::this_thread::sleep_until(end - kLastStretch);
    while (std::chrono::steady_clock::now() < end) {
    }
}
