#include "PushableRadioButton.h"

#include <QMouseEvent>

PushableRadioButton::PushableRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    connect(this, &QAbstractButton::clicked, this, [this] { emit Action(this); });
}

void PushableRadioButton::setValue(bool selected) {
    if (selected || !autoExclusive()) {
        setChecked(selected);
        return;
    }
    // An exclusive radio button refuses to be cleared; step out of the group for a moment.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

void PushableRadioButton::Push() {
    setChecked(true);
    emit Action(this);
}

void PushableRadioButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit MouseDown(this);
    QRadioButton::mousePressEvent(event);
}
