#include "gui/PushableRadioButton.h"

PushableRadioButton::PushableRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    connect(this, &QAbstractButton::clicked, this, [this] { emit Action(this); });
    // Qt reports the press of every device the same way: the mouse, Space on the focused
    // button, the arrow keys that move the choice within a group.
    connect(this, &QAbstractButton::pressed, this, [this] { emit MouseDown(this); });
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
