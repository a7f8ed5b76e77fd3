#include "E2EWait.h"
#include "OnScreenFixture.h"
#include "PanelOperator.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Sandbox.h"
#include "VirtualDisplay.h"

#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The panel's windows on a real X server as the window manager and the operator meet them: each
// carries the application's icon, and none opens where the operator cannot reach it.
namespace {

class WindowsOnScreenTest : public OnScreenFixture {
protected:
    // The icon a window asks the window manager to show: its width and height, if any.
    std::optional<QSize> iconSize(const QString& window) {
        const auto icon = display.xprop({"-id", window, "_NET_WM_ICON"});
        if (!icon)
            return std::nullopt;
        // xprop draws the icon as text under "Icon (W x H):"; older ones list the numbers.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("(?:Icon \\(|= )(\\d+)(?: x |, )(\\d+)"))
                .match(*icon);
        if (!size.hasMatch())
            return std::nullopt;
        return QSize(size.captured(1).toInt(), size.captured(2).toInt());
    }

    std::optional<QRect> geometry(const QString& window) {
        const auto shell = display.xdotool({"getwindowgeometry", "--shell", window});
        if (!shell)
            return std::nullopt;
        auto value = [&](const char* name) {
            return QRegularExpression(QStringLiteral("%1=(-?\\d+)").arg(QLatin1String(name)))
                .match(*shell)
                .captured(1)
                .toInt();
        };
        return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
    }
};

TEST_F(WindowsOnScreenTest, TheWindowsCarryTheIconAndTheIRPanelOpensWhollyOnTheScreen) {
    PanelProcess panel(onScreen());
    ASSERT_NO_FATAL_FAILURE(startFirstTime(panel));
    EXPECT_EQ(iconSize(hands.window()), QSize(128, 128));

    // The main window fills the left of the 1280-pixel screen; beside it the panel would end
    // 150 pixels past the right edge.
    // A click on an empty part of the window gives it the keyboard.
    ASSERT_TRUE(
        display.xdotool({"mousemove", "--window", hands.window(), "990", "60", "click", "1"}));
    ASSERT_TRUE(hands.press("ctrl+i"));
    const auto irPanel = hands.waitForPopup();
    ASSERT_TRUE(irPanel.has_value());
    const auto main = geometry(hands.window());
    const auto placed = geometry(*irPanel);
    ASSERT_TRUE(main && placed);
    ASSERT_GT(main->right() + 10 + placed->width(), 1280) << "the panel would fit beside";
    EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(*placed))
        << placed->x() << ',' << placed->y() << ' ' << placed->width() << 'x' << placed->height();
    EXPECT_EQ(placed->top(), main->top());
    EXPECT_EQ(iconSize(*irPanel), QSize(128, 128));

    ASSERT_TRUE(panel.terminate());
}

} // namespace
