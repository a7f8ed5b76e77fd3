/*
 * Checks the cap on SessionKeys: after kMaxSessions opens, one more open forgets only the first
 * token, while the second, the last and the new one stay known. An empty token is never known, and
 * forgetAll forgets every token.
 */
#include "remote/SessionKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionKeysTest, TheOldestSessionIsForgottenPastTheLimit) {
    SessionKeys sessions;
    QList<QByteArray> tokens;
    for (int i = 0; i < SessionKeys::kMaxSessions; ++i)
        tokens << sessions.open();
    EXPECT_TRUE(sessions.isKnown(tokens.first()));

    const QByteArray newest = sessions.open();
    EXPECT_FALSE(sessions.isKnown(tokens.first()));
    EXPECT_TRUE(sessions.isKnown(tokens[1]));
    EXPECT_TRUE(sessions.isKnown(tokens.last()));
    EXPECT_TRUE(sessions.isKnown(newest));
    EXPECT_FALSE(sessions.isKnown(QByteArray()));

    sessions.forgetAll();
    EXPECT_FALSE(sessions.isKnown(newest));
}

} // namespace
