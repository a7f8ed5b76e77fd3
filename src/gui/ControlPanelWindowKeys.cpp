// The function-key shortcuts of the main window.

#include "gui/BevelButton.h"
#include "gui/ControlPanelWindow.h"
#include "model/ControlPanel.h"

#include <QEvent>
#include <QKeySequence>
#include <QWindow>

void ControlPanelWindow::nameShortcutKeys() {
    // The keys work from anywhere in the window; the tooltip is how an operator finds them.
    for (const auto& [key, control] : mPanel.shortcuts()) {
        for (auto* button : findChildren<BevelButton*>()) {
            if (&button->control() != control)
                continue;
            button->setToolTip(QStringLiteral("%1 (%2)").arg(
                button->text().trimmed(), QKeySequence(key).toString(QKeySequence::NativeText)));
        }
    }
}

bool ControlPanelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(windowHandle()) && event->type() == QEvent::KeyPress)
        mPanel.functionKeysDown();
    return ElasticWindow::eventFilter(watched, event);
}
