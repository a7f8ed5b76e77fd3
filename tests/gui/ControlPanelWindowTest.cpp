/*
 * Checks the main window's title after the stored settings are edited to choose a video serial
 * port and the panel is started again.
 */
#include "PanelFixture.h"
#include "Printing.h"

namespace {

using ControlPanelWindowTest = PanelFixture;

TEST_F(ControlPanelWindowTest, TheMainWindowIsTitledTavrelBroadcastSystem) {
    test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
    start();
    editSettings({"UPDATE Video SET SerialPort = 1"});

    start();

    EXPECT_EQ(window->windowTitle(), "Tavrel Broadcast System");
}

} // namespace
