/*
 * Tests that AccessKey::make gives 16 random bytes as 22 base64url characters with no repeats, and
 * that its fingerprint matches the key alone.
 */
#include "remote/AccessKey.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(AccessKeyTest, KeysAre128RandomBitsInBase64UrlAndNeverRepeat) {
    QSet<QString> seen;
    // 22 characters of the URL-safe alphabet, with no padding, carry 132 bits, enough for the 16
    // bytes that decoding must return.
    const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]{22}$"));
    for (int i = 0; i < 2000; ++i) {
        const QString key = AccessKey::make();
        ASSERT_TRUE(base64url.match(key).hasMatch()) << key.toStdString();
        EXPECT_EQ(QByteArray::fromBase64(key.toLatin1(), QByteArray::Base64UrlEncoding).size(), 16);
        seen.insert(key);
    }
    // All 2000 keys went into a set, so any repeat would leave fewer than 2000.
    EXPECT_EQ(seen.size(), 2000);
}

TEST(AccessKeyTest, OnlyTheKeyItselfMatchesItsFingerprint) {
    const QString key = AccessKey::make();
    const QByteArray kept = AccessKey::fingerprint(key);

    // The fingerprint is 32 bytes and does not hold the key's text.
    EXPECT_EQ(kept.size(), 32);
    EXPECT_FALSE(kept.contains(key.toLatin1()));
    EXPECT_TRUE(AccessKey::matches(key, kept));
    // Empty, one character short, one character over, the key in lower case, and a fresh key: none
    // may match.
    for (const QString& wrong :
         {QString(), key.left(21), key + QLatin1Char('A'), key.toLower(), AccessKey::make()}) {
        SCOPED_TRACE(wrong.toStdString());
        EXPECT_FALSE(AccessKey::matches(wrong, kept));
    }
    EXPECT_FALSE(AccessKey::matches(key, QByteArray()));
    // An empty or shortened fingerprint matches nothing, not even the right key.
    EXPECT_FALSE(AccessKey::matches(key, kept.left(31)));
}

} // namespace
