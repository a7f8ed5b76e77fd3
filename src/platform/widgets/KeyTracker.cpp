#include "platform/widgets/KeyTracker.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
// True when focus has just left the last window of this application: a key released from now
// on goes to another application and would never reach us. A window losing activation to
// another window of ours does not count; the release still comes to us there.
bool applicationLostFocus(const QEvent* event) {
    switch (event->type()) {
    case QEvent::ApplicationStateChange:
        return static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() !=
               Qt::ApplicationActive;
    case QEvent::WindowDeactivate:
        // Rather than the focus widget's FocusOut: a panel of buttons may have nothing focused.
        return !QApplication::activeWindow();
    default:
        return false;
    }
}
} // namespace

KeyTracker::KeyTracker(QObject* parent) : QObject(parent) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

KeyTracker::~KeyTracker() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool KeyTracker::isKeyDown(int key) const {
    return mDown.contains(key);
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event) {
    // A key event travels up the parent chain while nobody accepts it and passes this filter at
    // every step; adding and removing from a set makes the repeats harmless.
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key != 0 && key != Qt::Key_unknown)
            mDown.insert(key);
        break;
    }
    case QEvent::KeyRelease: {
        // A held key repeats as release and press pairs marked auto-repeat; it is still held.
        const auto* keyEvent = static_cast<const QKeyEvent*>(event);
        if (!keyEvent->isAutoRepeat())
            mDown.remove(keyEvent->key());
        break;
    }
    default:
        if (applicationLostFocus(event))
            mDown.clear();
        break;
    }
    return QObject::eventFilter(watched, event);
}
