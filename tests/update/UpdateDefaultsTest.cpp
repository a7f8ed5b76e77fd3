#include "UpdateDefaults.h"

#include "AppVersion.h"
#include "Printing.h"
#include "UpdateUrlPolicy.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(UpdateDefaultsTest, TheBuiltInServerIsHttpsAndEndsInOurFolder) {
    const QString base = UpdateDefaults::baseUrl();
    EXPECT_TRUE(base.startsWith("https://")) << base.toStdString();
    EXPECT_TRUE(base.endsWith("/Tavrel_II_files")) << base.toStdString();
    EXPECT_TRUE(UpdateUrlPolicy::allows(QUrl(base + "/Tavrel.xml")));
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
