#pragma once

#include "VirtualDisplay.h"

#include <QRect>
#include <QString>
#include <optional>

// The operator's hands on a panel window of a virtual display: the pointer clicks controls at
// their places on the canvas, the keyboard presses keys.
class PanelOperator {
public:
    explicit PanelOperator(VirtualDisplay& display) : mDisplay(display) {}

    // Waits for the panel window of process `pid` to be mapped and measures the menu bar above
    // its canvas.
    bool findWindow(qint64 pid);
    QString window() const { return mWindow; }

    // Waits for a window of the panel other than its main window and `other` to be mapped (a
    // menu it popped up) and returns it.
    std::optional<QString> waitForPopup(const QString& other = QString());

    // Clicks the middle of a control given by its place on the canvas.
    bool click(QRect control);
    // Presses and releases a key. The pointer rests on the window (or on the menu it opened),
    // which therefore has the keyboard.
    bool press(const QString& key);

private:
    VirtualDisplay& mDisplay;
    qint64 mPid = 0;
    QString mWindow;
    int mMenuBarHeight = 0;
};
