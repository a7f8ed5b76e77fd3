#include "Clock.h"

#include <QThread>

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

void SystemClock::delay(std::chrono::milliseconds duration) {
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}
