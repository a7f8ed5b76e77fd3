/*
 * Keeps each radio choice's selected state inside its group: the constructor enrols the choice,
 * select clears every other choice and then marks the given one, and show emits changed only on a
 * real change.
 */
#include "model/ChoiceControl.h"

#include "model/ChoiceGroup.h"

ChoiceControl::ChoiceControl(const QString& name, ChoiceGroup& group, QObject* parent)
    : QObject(parent), mGroup(group) {
    setObjectName(name);
    mGroup.add(this);
}

void ChoiceControl::show(bool selected) {
    if (mValue == selected)
        return;
    mValue = selected;
    emit changed();
}

// Selecting goes through the group so the others clear; clearing touches only this choice.
void ChoiceControl::setValue(bool selected) {
    if (selected)
        mGroup.select(this);
    else
        show(false);
}

void ChoiceControl::press() {
    emit pressed();
}

void ChoiceControl::release() {
    mGroup.select(this);
    emit action();
}

void ChoiceControl::click() {
    press();
    release();
}

void ChoiceControl::push() {
    mGroup.select(this);
    emit action();
}

void ChoiceGroup::select(ChoiceControl* choice) {
    // The others first: a view that follows each change never shows two selected.
    for (ChoiceControl* other : mChoices) {
        if (other != choice)
            other->show(false);
    }
    choice->show(true);
}
