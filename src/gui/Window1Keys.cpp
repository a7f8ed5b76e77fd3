// The function-key shortcuts and the Reset, Quit and RS-232 buttons of the main window.

#include "device/Module1.h"
#include "gui/PushableBevel.h"
#include "gui/SerialText.h"
#include "gui/StatusContainer.h"
#include "gui/Window1.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QWindow>

namespace {
struct Shortcut {
    Qt::Key key;
    PushableBevel* Window1::*button;
};
// Tested in this order on every key event.
const Shortcut kShortcuts[] = {
    {Qt::Key_F1, &Window1::AV1Source},   {Qt::Key_F2, &Window1::AV2Source},
    {Qt::Key_F3, &Window1::AV3Source},   {Qt::Key_F4, &Window1::AV4Source},
    {Qt::Key_F5, &Window1::ZoneAPC1VGA}, {Qt::Key_F6, &Window1::ZoneAPC2VGA},
    {Qt::Key_F7, &Window1::ZoneADark},   {Qt::Key_F8, &Window1::ZoneAAVIn},
    {Qt::Key_F10, &Window1::Split},
};
} // namespace

void Window1::nameShortcutKeys() {
    // The keys work from anywhere in the window; the tooltip is how an operator finds them.
    for (const Shortcut& shortcut : kShortcuts) {
        PushableBevel* button = this->*shortcut.button;
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            button->text().trimmed(),
            QKeySequence(shortcut.key).toString(QKeySequence::NativeText)));
    }
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == static_cast<QObject*>(windowHandle()) && event->type() == QEvent::KeyPress)
        Event_KeyDown();
    return ElasticWindow::eventFilter(watched, event);
}

bool Window1::Event_KeyDown() {
    // The key that raised the event does not matter: whatever function keys are held now are
    // pressed, each to its end before the next is tested.
    const KeyState& keys = mModule.platform().keys;
    for (const Shortcut& shortcut : kShortcuts) {
        if (!keys.isKeyDown(shortcut.key))
            continue;
        PushableBevel* button = this->*shortcut.button;
        if (shortcut.key != Qt::Key_F10)
            button->setValue(true);
        button->Push();
    }
    return false;
}

void Window1::BevelButton21_Action() {
    mModule.IRLearningMode = false;
    StatusContainer1->showReady();
    StatusContainer1->SplitText->setText(QStringLiteral("Split Mode Enabled"));
    StatusContainer1->SplitText->setVisible(SplitZones);
    StatusContainer1->setBackgroundOn(false);
    StatusContainer1->repaint();
    SystemInitialize();
}

void Window1::BevelButton23_Action() {
    mQuit();
}

void Window1::BevelButton24_Action() {
    SerialText window(mModule, this);
    mModule.platform().dialogs.showModal(&window);
}
