#include "gui/ClickableCanvas.h"

#include "gui/ClickableCanvasAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
bool pressesButton(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    default:
        return false;
    }
}
} // namespace

ClickableCanvas::ClickableCanvas(QWidget* parent) : QWidget(parent) {
    static const bool describedAsButton =
        (QAccessible::installFactory(&ClickableCanvasAccessible::create), true);
    Q_UNUSED(describedAsButton);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableCanvas::press() {
    mouseIsDown = true;
    const bool handled = mMouseDown && mMouseDown(this);
    if (!handled)
        emit action(this);
}

void ClickableCanvas::click() {
    press();
    // The press may have ended already (a message box it opened took the window away).
    if (mouseIsDown)
        release();
}

void ClickableCanvas::mousePressEvent(QMouseEvent* event) {
    press();
    // Accepted whatever the owner did, so that the release comes back to this canvas.
    event->accept();
}

void ClickableCanvas::keyPressEvent(QKeyEvent* event) {
    if (!pressesButton(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key presses once, as a held mouse button does.
    if (!event->isAutoRepeat())
        press();
    event->accept();
}

void ClickableCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (!pressesButton(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (!event->isAutoRepeat() && mouseIsDown)
        release();
    event->accept();
}

void ClickableCanvas::mouseReleaseEvent(QMouseEvent* event) {
    release();
    event->accept();
}

bool ClickableCanvas::event(QEvent* event) {
    // A message box opened by the press takes the window away before the mouse is released,
    // and that release never reaches this canvas; the press ends here instead, or the key
    // would stay drawn pressed.
    if (event->type() == QEvent::WindowDeactivate && mouseIsDown)
        release();
    return QWidget::event(event);
}

void ClickableCanvas::release() {
    mouseIsDown = false;
    emit released(this);
}

void ClickableCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    emit paint(this, g);
    // Keyboard users must see which key Space presses.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &g, this);
    }
}
