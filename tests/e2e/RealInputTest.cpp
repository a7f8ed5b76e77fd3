#include "E2EWait.h"
#include "OnScreenFixture.h"
#include "PanelOperator.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Printing.h"
#include "Sandbox.h"
#include "SettingsFile.h"
#include "VirtualDisplay.h"

#include <functional>
#include <gtest/gtest.h>

// The panel on a real X server, used the way the operator uses it: the pointer clicks buttons
// where they are in the window and the keyboard presses function keys. The bytes on the line
// and the rows on disk show that each input reached the device and the settings file.
namespace {

using RealInputTest = OnScreenFixture;

TEST_F(RealInputTest, ClicksAndFunctionKeysGoToTheDeviceAndIntoTheSettingsFile) {
    PanelProcess panel(onScreen());
    ASSERT_NO_FATAL_FAILURE(startFirstTime(panel));

    struct Step {
        const char* what;
        std::function<bool()> input;
        QByteArray sent;
    };
    const Step steps[] = {
        {"a click on Zone A's PC2 VGA",
         [&] {
             return hands.click({28, 270, 150, 43});
         },
         "V1522"},
        {"F5, Zone A's PC1 VGA", [&] { return hands.press("F5"); }, "V1511"},
        {"a click on the monitor's PC2 VGA",
         [&] {
             return hands.click({421, 269, 150, 43});
         },
         "V2511"},
        {"F4, the fourth A/V source", [&] { return hands.press("F4"); }, "A4V2511"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.input());
        EXPECT_EQ(device.read(step.sent.size(), E2EWait::kLimitMs), step.sent);
    }
    ASSERT_TRUE(panel.terminate());
    EXPECT_EQ(device.readAvailable(), QByteArray());

    const QString file = sandbox.settingsFile();
    EXPECT_EQ(SettingsFile::rows(file, "Video"),
              (QList<QStringList>{{"2", "5", "1", "1", "A4", "0", "0", "0", "0"}}));
    EXPECT_EQ(SettingsFile::rows(file, "Audio"), PanelStreams::kDefaultAudio);
    EXPECT_EQ(SettingsFile::rows(file, "PortZone"), PanelStreams::kDefaultPortZone);
}

} // namespace
