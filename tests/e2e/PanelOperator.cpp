/*
 * Finds the panel's window on the virtual display and acts on it through xdotool. findWindow must
 * come first: it stores the pid and window id that waitForPopup and click use, and the menu bar
 * height that click adds to canvas coordinates.
 */
#include "PanelOperator.h"

#include "E2EWait.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {
// The panel's controls are laid out on a 1001 x 721 canvas below the menu bar.
constexpr int kCanvasHeight = 721;
} // namespace

bool PanelOperator::findWindow(qint64 pid) {
    mPid = pid;
    const auto found =
        mDisplay.xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(pid),
                          "--name", "^Tavrel Broadcast System$"});
    if (!found || found->isEmpty())
        return false;
    mWindow = found->split(QLatin1Char('\n')).first();
    const auto geometry = mDisplay.xdotool({"getwindowgeometry", "--shell", mWindow});
    if (!geometry)
        return false;
    const QRegularExpressionMatch height =
        QRegularExpression(QStringLiteral("HEIGHT=(\\d+)")).match(*geometry);
    if (!height.hasMatch())
        return false;
    // A window 745 pixels high gives a menu bar of 24; a window shorter than the canvas fails.
    mMenuBarHeight = height.captured(1).toInt() - kCanvasHeight;
    return mMenuBarHeight >= 0;
}

std::optional<QString> PanelOperator::waitForPopup(const QString& other) {
    // xdotool can wait for a window to appear, but not for one that is not a given one.
    const QDeadlineTimer deadline(E2EWait::kLimitMs);
    while (!deadline.hasExpired()) {
        const auto shown =
            mDisplay.xdotool({"search", "--onlyvisible", "--pid", QString::number(mPid)});
        // A failed search counts as no windows and empty entries from the split are skipped; the
        // loop searches again at once until the deadline.
        for (const QString& window : shown.value_or(QString()).split(QLatin1Char('\n'))) {
            if (!window.isEmpty() && window != mWindow && window != other)
                return window;
        }
    }
    return std::nullopt;
}

bool PanelOperator::click(QRect control) {
    const QPoint middle = control.center() + QPoint(0, mMenuBarHeight);
    return mDisplay
        .xdotool({"mousemove", "--window", mWindow, QString::number(middle.x()),
                  QString::number(middle.y()), "click", "1"})
        .has_value();
}

// No window is named, so the key goes to whichever window has the keyboard focus.
bool PanelOperator::press(const QString& key) {
    return mDisplay.xdotool({"key", key}).has_value();
}
