#include "DeviceTerminal.h"
#include "E2EWait.h"
#include "FakeKeyState.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Printing.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "SettingsFile.h"
#include "VirtualDisplay.h"
#include "device/PanelSession.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemSerialPortList.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

// Two panels started on one machine: the first one has the device's port, the second cannot
// take it and says so, and nothing of the first one's settings changes.
namespace {

class TwoInstancesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.isValid());
        ASSERT_TRUE(device.isValid());
        ASSERT_TRUE(first.start());
        ASSERT_EQ(device.read(PanelStreams::kFirstStart.size(), E2EWait::kLimitMs),
                  PanelStreams::kFirstStart)
            << first.errors().toStdString();
    }

    void expectFirstOnesDataUntouched() {
        const QString file = sandbox.settingsFile();
        EXPECT_EQ(SettingsFile::rows(file, "Video"), PanelStreams::kDefaultVideo);
        EXPECT_EQ(SettingsFile::rows(file, "Audio"), PanelStreams::kDefaultAudio);
        EXPECT_EQ(SettingsFile::rows(file, "PortZone"), PanelStreams::kDefaultPortZone);
    }

    Sandbox sandbox;
    DeviceTerminal device{sandbox.portFolder(), QStringLiteral("kelvane")};
    PanelProcess first{sandbox.environment()};
};

// The second panel, in this process, with the real serial port and port list: the exact words
// the operator reads.
TEST_F(TwoInstancesTest, TheSecondPanelCannotOpenThePortInUseAndSaysWhy) {
    ScriptedDialogs dialogs;
    SystemClock clock;
    FakeKeyState keys;
    SystemSerialPortList ports(sandbox.portFolder());
    Platform platform{dialogs, clock, keys, ports, [] { return std::make_unique<QtSerialPort>(); }};
    PanelSession second(platform);
    second.serialPort = platform.newSerialPort();
    second.portIndex = 0;

    EXPECT_FALSE(second.openSerialPort());

    EXPECT_EQ(dialogs.messages(),
              QStringList{"The selected serial port could not be opened.  Please check to make "
                          "sure that it is not in use or select a new port in the setup window.  "
                          "The error code is: 2"});
    EXPECT_FALSE(second.serialPort->isOpen());
    EXPECT_TRUE(first.terminate());
    EXPECT_EQ(device.readAvailable(), QByteArray());
    expectFirstOnesDataUntouched();
}

// The second panel as the operator starts it, on a screen: its message box comes up, it sends
// nothing, and once the box is closed it runs on without the device.
TEST_F(TwoInstancesTest, TheSecondExecutableShowsItsMessageSendsNothingAndRunsOn) {
    const QString missing = VirtualDisplay::missingTools();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    VirtualDisplay display;
    ASSERT_TRUE(display.start());
    PanelProcess second(display.showingOn(sandbox.environment()));
    ASSERT_TRUE(second.start());

    // The box carries the application's name as its title; the panel window has its own.
    // (xdotool matches names regardless of case, so each candidate's name is read back.)
    const QString pid = QString::number(second.pid());
    QString box;
    for (const QDeadlineTimer deadline(E2EWait::kLimitMs);
         box.isEmpty() && !deadline.hasExpired();) {
        const auto found = display.xdotool(
            {"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Tavrel$"});
        for (const QString& candidate : found.value_or(QString()).split('\n')) {
            if (display.xdotool({"getwindowname", candidate}) == QStringLiteral("Tavrel"))
                box = candidate;
        }
    }
    ASSERT_FALSE(box.isEmpty()) << second.errors().toStdString();
    EXPECT_EQ(device.readAvailable(), QByteArray());

    // Return closes the box; the pointer is put on it so that it has the keyboard.
    ASSERT_TRUE(display.xdotool({"mousemove", "--window", box, "10", "10", "key", "Return"}));
    const auto window = display.xdotool(
        {"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Tavrel Broadcast System$"});
    ASSERT_TRUE(window.has_value());
    EXPECT_TRUE(second.isRunning()) << second.errors().toStdString();

    EXPECT_TRUE(second.terminate());
    EXPECT_TRUE(first.terminate());
    EXPECT_EQ(device.readAvailable(), QByteArray());
    expectFirstOnesDataUntouched();
}

} // namespace
