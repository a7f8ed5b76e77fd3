/*
 * Checks the values compiled into the shipped build: an https update address whose own policy
 * admits the document but refuses plain http, a 32-byte public key as Ed25519 uses, and a running
 * version that matches the project's VERSION file.
 */
#include "update/UpdateDefaults.h"

#include "Printing.h"
#include "update/AppVersion.h"
#include "update/UpdateUrlPolicy.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(UpdateDefaultsTest, TheBuiltInServerIsHttpsAndEndsInOurFolder) {
    const QString base = UpdateDefaults::baseUrl();
    EXPECT_TRUE(base.startsWith("https://")) << base.toStdString();
    EXPECT_TRUE(base.endsWith("/Tavrel_II_files")) << base.toStdString();
    const UpdateUrlPolicy policy{QUrl(base)};
    EXPECT_TRUE(policy.allows(QUrl(base + "/Tavrel.xml")));
    // The shipped build never takes plain http, not even from this machine.
    EXPECT_FALSE(policy.allows(QUrl("http://127.0.0.1:8080/MacInstaller.dmg")));
}

TEST(UpdateDefaultsTest, TheBuiltInKeyIsAnEd25519PublicKey) {
    EXPECT_EQ(UpdateDefaults::publicKey().size(), 32);
}

TEST(UpdateDefaultsTest, TheVersionNumbersAreTheProjectsVersion) {
    QFile file(TAVREL_SOURCE_DIR "/VERSION");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString version = QString::fromLatin1(file.readLine()).trimmed();
    QStringList parts = version.split('.');
    while (parts.size() < 4)
        parts.append("0");

    const AppVersion running = AppVersion::running();
    EXPECT_EQ(running.text(), parts.join('.'));
    EXPECT_EQ(running.buildNumber, parts[3].toInt());
}

} // namespace
