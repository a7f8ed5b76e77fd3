#include "DeviceTerminal.h"
#include "E2EWait.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Printing.h"
#include "Sandbox.h"
#include "SettingsFile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// The built panel, started twice over the same private home, with the device at the far end
// of a pseudo-terminal: what the first start sends and keeps, and what a later start restores.
namespace {

class StartAndRestoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.isValid());
        ASSERT_TRUE(device.isValid());
    }

    // Runs the panel until it has sent `expected.size()` bytes, ends it, and returns every byte
    // it sent, including any it sent after the expected ones.
    QByteArray runUntilSent(const QByteArray& expected) {
        PanelProcess panel(sandbox.environment());
        if (!panel.start())
            return {};
        QByteArray sent = device.read(expected.size(), E2EWait::kLimitMs);
        EXPECT_TRUE(panel.isRunning()) << panel.errors().toStdString();
        EXPECT_TRUE(panel.terminate());
        return sent + device.readAvailable();
    }

    Sandbox sandbox;
    DeviceTerminal device{sandbox.portFolder(), QStringLiteral("kelvane")};
};

TEST_F(StartAndRestoreTest, FirstStartSendsEveryByteOfTheDefaultStateAndStoresTheDefaultRows) {
    ASSERT_FALSE(QFileInfo::exists(sandbox.settingsFile()));

    EXPECT_EQ(runUntilSent(PanelStreams::kFirstStart), PanelStreams::kFirstStart);

    const QString file = sandbox.settingsFile();
    EXPECT_EQ(SettingsFile::rows(file, "Video"), PanelStreams::kDefaultVideo);
    EXPECT_EQ(SettingsFile::rows(file, "Audio"), PanelStreams::kDefaultAudio);
    EXPECT_EQ(SettingsFile::rows(file, "PortZone"), PanelStreams::kDefaultPortZone);
}

TEST_F(StartAndRestoreTest, ARestartSendsEveryByteOfAStoredStateUnlikeTheDefaults) {
    ASSERT_EQ(runUntilSent(PanelStreams::kFirstStart), PanelStreams::kFirstStart);
    SettingsFile::execute(sandbox.settingsFile(), PanelStreams::kUnusualState);

    EXPECT_EQ(runUntilSent(PanelStreams::kUnusualStart), PanelStreams::kUnusualStart);

    // Restoring stores nothing new.
    const QString file = sandbox.settingsFile();
    EXPECT_EQ(SettingsFile::rows(file, "Video"), PanelStreams::kUnusualVideo);
    EXPECT_EQ(SettingsFile::rows(file, "Audio"), PanelStreams::kUnusualAudio);
    EXPECT_EQ(SettingsFile::rows(file, "PortZone"), PanelStreams::kUnusualPortZone);
}

} // namespace
