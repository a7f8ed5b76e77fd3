// The function-key shortcuts of the main window.

#include "gui/PushableBevel.h"
#include "gui/Window1.h"
#include "model/ControlPanel.h"

#include <QEvent>
#include <QKeySequence>
#include <QWindow>

void Window1::nameShortcutKeys() {
    // The keys work from anywhere in the window; the tooltip is how an operator finds them.
    for (const auto& [key, control] : mPanel.shortcuts()) {
        for (auto* button : findChildren<PushableBevel*>()) {
            if (&button->control() != control)
                continue;
            button->setToolTip(QStringLiteral("%1 (%2)").arg(
                button->text().trimmed(), QKeySequence(key).toString(QKeySequence::NativeText)));
        }
    }
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(windowHandle()) && event->type() == QEvent::KeyPress)
        mPanel.functionKeysDown();
    return ElasticWindow::eventFilter(watched, event);
}
