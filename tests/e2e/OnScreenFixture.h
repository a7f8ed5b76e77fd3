#pragma once

#include "DeviceTerminal.h"
#include "E2EWait.h"
#include "PanelOperator.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Sandbox.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

// The built panel on a virtual X screen in a private home, the device at the far end of a
// pseudo-terminal, and the operator's hands on the window.
class OnScreenFixture : public testing::Test {
protected:
    void SetUp() override {
        const QString missing = VirtualDisplay::missingTools();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(sandbox.isValid());
        ASSERT_TRUE(device.isValid());
        ASSERT_TRUE(display.start());
    }

    // The panel's first start on the screen: its whole default state reaches the device and its
    // window is found. Call under ASSERT_NO_FATAL_FAILURE.
    void startFirstTime(PanelProcess& panel) {
        ASSERT_TRUE(panel.start());
        ASSERT_EQ(device.read(PanelStreams::kFirstStart.size(), E2EWait::kLimitMs),
                  PanelStreams::kFirstStart)
            << panel.errors().toStdString();
        ASSERT_TRUE(hands.findWindow(panel.pid())) << panel.errors().toStdString();
    }
    QProcessEnvironment onScreen() const { return display.showingOn(sandbox.environment()); }

    Sandbox sandbox;
    DeviceTerminal device{sandbox.portFolder(), QStringLiteral("kelvane")};
    VirtualDisplay display;
    PanelOperator hands{display};
};
