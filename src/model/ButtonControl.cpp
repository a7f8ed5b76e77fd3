/*
 * Keeps a panel button's state and turns clicks, menu choices and pushes into state changes
 * followed by one action signal. Each setter emits changed only when the value really differs,
 * while addMenuRow always emits, so views redraw once per change.
 */
#include "model/ButtonControl.h"

#include "platform/Clock.h"

ButtonControl::ButtonControl(const QString& name, Kind kind, Clock& clock, QObject* parent)
    : QObject(parent), mClock(clock), mKind(kind) {
    setObjectName(name);
}

void ButtonControl::setValue(bool pressed) {
    if (mValue == pressed)
        return;
    mValue = pressed;
    emit changed();
}

void ButtonControl::setVisible(bool visible) {
    if (mVisible == visible)
        return;
    mVisible = visible;
    emit changed();
}

void ButtonControl::setEnabled(bool enabled) {
    if (mEnabled == enabled)
        return;
    mEnabled = enabled;
    emit changed();
}

void ButtonControl::setCaption(const QString& caption) {
    if (mCaption == caption)
        return;
    mCaption = caption;
    emit changed();
}

void ButtonControl::addMenuRow(const QString& text) {
    mMenuRows << text;
    emit changed();
}

void ButtonControl::setMenuValue(int row) {
    if (mMenuValue == row)
        return;
    mMenuValue = row;
    emit changed();
}

// Momentary ends released, Toggle flips, and Sticky ends pressed whatever it was: a pressed Sticky
// clicked again stays pressed but still raises action.
void ButtonControl::changeState() {
    switch (mKind) {
    case Kind::Momentary:
        setValue(false);
        break;
    case Kind::Toggle:
        setValue(!mValue);
        break;
    case Kind::Sticky:
        setValue(true);
        break;
    }
}

void ButtonControl::click() {
    changeState();
    emit action();
}

void ButtonControl::chooseMenuRow(int row) {
    setMenuValue(row);
    emit action();
}

// A momentary push goes through pressed and then released, so changed fires twice before action;
// the other kinds behave as a click.
void ButtonControl::push() {
    if (mKind == Kind::Momentary) {
        setValue(true);
        emit drawNow();
        // Held down for more than 30 ticks, counted from right after it was drawn pressed.
        mClock.waitForTicksAfter(mClock.ticks(), 30);
        setValue(false);
    } else {
        changeState();
    }
    emit action();
}
