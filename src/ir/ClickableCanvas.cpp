#include "ClickableCanvas.h"

#include <QMouseEvent>
#include <QPainter>

ClickableCanvas::ClickableCanvas(QWidget* parent) : QWidget(parent) {}

void ClickableCanvas::mousePressEvent(QMouseEvent* event) {
    MouseDwn = true;
    const bool handled = mMouseDown && mMouseDown(this);
    if (!handled)
        emit Action(this);
    // Accepted whatever the owner did, so that the release comes back to this canvas.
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
    if (event->type() == QEvent::WindowDeactivate && MouseDwn)
        release();
    return QWidget::event(event);
}

void ClickableCanvas::release() {
    MouseDwn = false;
    emit MouseUp(this);
}

void ClickableCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    emit Paint(this, g);
}
