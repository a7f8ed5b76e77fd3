/*
 * Drives WrongKeyThrottle with a ManualClock, so the end of a penalty can be checked to the
 * millisecond without waiting. Wrong keys are counted per address: the fifth from one address
 * holds that address back, while another address with one wrong key stays free. Each later round
 * of five doubles the penalty, from 2'000 up to a cap of 300'000, and forgive starts the guessing
 * address over at the first penalty.
 */
#include "remote/WrongKeyThrottle.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

const QHostAddress kGuesser(QStringLiteral("192.168.1.40"));
const QHostAddress kTablet(QStringLiteral("192.168.1.41"));

void fiveWrongKeys(WrongKeyThrottle& throttle) {
    for (int i = 0; i < 5; ++i)
        throttle.recordWrongKey(kGuesser);
}

TEST(WrongKeyThrottleTest, OnlyTheGuessingAddressIsHeldBack) {
    ManualClock clock;
    WrongKeyThrottle throttle(clock);
    for (int i = 0; i < 4; ++i)
        throttle.recordWrongKey(kGuesser);
    throttle.recordWrongKey(kTablet);
    EXPECT_FALSE(throttle.isHeldBack(kGuesser));
    throttle.recordWrongKey(kGuesser);
    EXPECT_TRUE(throttle.isHeldBack(kGuesser));
    EXPECT_FALSE(throttle.isHeldBack(kTablet));
}

TEST(WrongKeyThrottleTest, ThePenaltyDoublesUpToFiveMinutes) {
    ManualClock clock;
    WrongKeyThrottle throttle(clock);
    // Doubling 256'000 would give 512'000, so the last two rounds show the cap.
    for (const qint64 penalty :
         {2'000, 4'000, 8'000, 16'000, 32'000, 64'000, 128'000, 256'000, 300'000, 300'000}) {
        SCOPED_TRACE(penalty);
        fiveWrongKeys(throttle);
        // Held one unit before the penalty ends and free exactly at its end: in the first round,
        // held at 1'999 and free at 2'000.
        clock.advance(penalty - 1);
        EXPECT_TRUE(throttle.isHeldBack(kGuesser));
        clock.advance(1);
        EXPECT_FALSE(throttle.isHeldBack(kGuesser));
    }
    throttle.forgive(kGuesser);
    fiveWrongKeys(throttle);
    clock.advance(2'000);
    EXPECT_FALSE(throttle.isHeldBack(kGuesser));
}

} // namespace
