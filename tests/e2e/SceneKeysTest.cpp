#include "E2EWait.h"
#include "OnScreenFixture.h"
#include "PanelOperator.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Printing.h"
#include "Sandbox.h"
#include "SettingsFile.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

// A scene saved through the Scenes menu with the keyboard, kept across a restart, and recalled
// with Ctrl+1: the real panel on a real X server, the bytes read at the device's end of the line.
namespace {

constexpr QRect kMonitorDark{421, 145, 150, 43};
constexpr QRect kMonitorPC2VGA{421, 269, 150, 43};

class SceneKeysTest : public OnScreenFixture {
protected:
    // Rests the pointer on a window, which then has the keys typed.
    bool pointAt(const QString& window) {
        return display.xdotool({"mousemove", "--window", window, "20", "10"}).has_value();
    }
    // Gives a window the keyboard focus, as the operator's click on it would: without a window
    // manager nothing else does, and the shortcuts go to the active window only.
    bool focus(const QString& window) {
        return pointAt(window) && display.xdotool({"windowfocus", "--sync", window}).has_value();
    }
    // The shown window of the panel with this title, once it is there.
    std::optional<QString> waitForWindow(qint64 pid, const QString& title) {
        const auto found =
            display.xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(pid),
                             "--name", QStringLiteral("^%1$").arg(title)});
        if (!found || found->isEmpty())
            return std::nullopt;
        return found->split(QLatin1Char('\n')).first();
    }
};

TEST_F(SceneKeysTest, ASceneSavedFromTheMenuIsRecalledWithCtrl1AfterARestart) {
    {
        PanelProcess panel(onScreen());
        ASSERT_NO_FATAL_FAILURE(startFirstTime(panel));
        ASSERT_TRUE(hands.click(kMonitorPC2VGA));
        ASSERT_EQ(device.read(5, E2EWait::kLimitMs), QByteArray("V2555"));

        // Alt+S opens the Scenes menu on its first item, Save Current as Scene.
        ASSERT_TRUE(hands.press("alt+s"));
        ASSERT_TRUE(hands.waitForPopup());
        ASSERT_TRUE(hands.press("Return"));
        const auto asked = waitForWindow(panel.pid(), "Save Current as Scene");
        ASSERT_TRUE(asked) << panel.errors().toStdString();
        ASSERT_TRUE(pointAt(*asked));
        ASSERT_TRUE(display.xdotool({"type", "--delay", "20", "Service"}));
        ASSERT_TRUE(hands.press("Return"));

        // The click after the save reaches the panel only once the scene is stored.
        ASSERT_TRUE(hands.click(kMonitorDark));
        ASSERT_EQ(device.read(5, E2EWait::kLimitMs), QByteArray("V5555"));
        ASSERT_TRUE(panel.terminate());
    }
    EXPECT_EQ(
        SettingsFile::rows(sandbox.settingsFile(), "Scenes"),
        (QList<QStringList>{{"Service", "0", "2", "5", "5", "5", "A1", "0", "0", "0", "0", "1",
                             "4",       "4", "4", "1", "1", "1", "1",  "0", "0", "0", "0"}}));

    PanelProcess panel(onScreen());
    ASSERT_TRUE(panel.start());
    ASSERT_TRUE(hands.findWindow(panel.pid())) << panel.errors().toStdString();
    // The restart restores Monitor dark (the scaler's push holds the line for half a second).
    ASSERT_TRUE(device.readUntilQuiet(1500).contains("V5555"));
    ASSERT_TRUE(focus(hands.window()));

    ASSERT_TRUE(hands.press("ctrl+1"));

    EXPECT_EQ(device.read(5, E2EWait::kLimitMs), QByteArray("V2555"));
    EXPECT_EQ(device.readUntilQuiet(300), QByteArray()) << "only the monitor differed";
    ASSERT_TRUE(panel.terminate());
    EXPECT_EQ(SettingsFile::rows(sandbox.settingsFile(), "Video").value(0).value(0), "2");
}

} // namespace
