#include "BrowserPage.h"
#include "DeviceTerminal.h"
#include "E2EWait.h"
#include "HeadlessBrowser.h"
#include "LocalHttp.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Printing.h"
#include "Sandbox.h"
#include "SettingsFile.h"
#include "remote/AccessKey.h"
#include "settings/SettingsSchema.h"

#include <gtest/gtest.h>

// The built panel with the remote panel left switched on: its next start restores the device
// first, then serves the page, and a tap in Chromium reaches the device and the settings file.
namespace {

class RemotePanelProcessTest : public testing::Test {
protected:
    void SetUp() override {
        if (HeadlessBrowser::executable().isEmpty())
            GTEST_SKIP() << "chromium is not installed (tools/dev.sh installs it)";
        ASSERT_TRUE(sandbox.isValid());
        ASSERT_TRUE(device.isValid());
    }

    Sandbox sandbox;
    DeviceTerminal device{sandbox.portFolder(), QStringLiteral("kelvane")};
};

TEST_F(RemotePanelProcessTest, TheNextStartServesThePageAndATapReachesTheDevice) {
    {
        PanelProcess panel(sandbox.environment());
        ASSERT_TRUE(panel.start());
        ASSERT_EQ(device.read(PanelStreams::kFirstStart.size(), E2EWait::kLimitMs),
                  PanelStreams::kFirstStart)
            << panel.errors().toStdString();
        ASSERT_TRUE(panel.terminate());
    }
    // As the Remote Panel window leaves the file when switched on: only fingerprints are kept.
    const QString key = AccessKey::make();
    const quint16 port = LocalHttp::freePort();
    SettingsFile::execute(
        sandbox.settingsFile(),
        {SettingsSchema::kRemotePanel.createStatement,
         QStringLiteral("INSERT INTO RemotePanel VALUES (1, %1, '%2', '%3', '', '')")
             .arg(port)
             .arg(QString::fromLatin1(AccessKey::fingerprint(key).toHex()),
                  QString::fromLatin1(
                      AccessKey::fingerprint(AccessKey::sessionToken(key)).toHex()))});

    PanelProcess panel(sandbox.environment());
    ASSERT_TRUE(panel.start());
    // The stored state goes to the device before anything else.
    EXPECT_EQ(device.read(PanelStreams::kFirstStart.size(), E2EWait::kLimitMs),
              PanelStreams::kFirstStart)
        << panel.errors().toStdString();

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.start()) << browser.errorString().toStdString();
    auto page = browser.newPage({390, 844});
    ASSERT_TRUE(page) << browser.errorString().toStdString();
    ASSERT_EQ(page->open(QUrl(QStringLiteral("http://127.0.0.1:%1/?key=%2").arg(port).arg(key))),
              200)
        << panel.errors().toStdString();
    ASSERT_TRUE(page->waitFor(QStringLiteral("!!document.querySelector('button:enabled')")));
    ASSERT_TRUE(page->tap(QStringLiteral("Monitor PC2 VGA")));

    EXPECT_EQ(device.read(5, E2EWait::kLimitMs), "V2555");
    EXPECT_TRUE(page->waitFor(QStringLiteral("%1.getAttribute('aria-pressed') === 'true'")
                                  .arg(BrowserPage::button(QStringLiteral("Monitor PC2 VGA")))));
    EXPECT_TRUE(panel.terminate());
    EXPECT_EQ(SettingsFile::rows(sandbox.settingsFile(), "Video").value(0).value(0), "2");
    // Nobody's key was written anywhere the operator or a log could read it.
    EXPECT_FALSE(panel.errors().contains(key));
}

} // namespace
