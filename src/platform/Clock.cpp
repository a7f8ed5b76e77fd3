#include "Clock.h"

#include <QThread>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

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
#ifdef Q_OS_LINUX
    // The pause before each command is 10 ms; Linux lets a sleep of this thread run up to
    // 50 us late by default, which the device and the operator would only feel as lag.
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
}

qint64 SystemClock::milliseconds() const {
    return mTimer.elapsed();
}

void SystemClock::delay(std::chrono::milliseconds duration) {
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}
