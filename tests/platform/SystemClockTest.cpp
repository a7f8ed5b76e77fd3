#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The device needs its pause in full before every command: the delay may end late, never early,
// whatever is left of it once the sleep is over.
TEST(SystemClockTest, ADelayNeverEndsEarly) {
    SystemClock clock;
    for (const std::chrono::milliseconds pause : {0ms, 1ms, 10ms}) {
        const auto start = std::chrono::steady_clock::now();
        clock.delay(pause);
        EXPECT_GE(std::chrono::steady_clock::now() - start, pause) << pause.count() << " ms";
    }
}

} // namespace
