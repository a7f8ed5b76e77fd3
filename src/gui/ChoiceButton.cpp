#include "gui/ChoiceButton.h"

#include "model/ChoiceControl.h"

ChoiceButton::ChoiceButton(ChoiceControl& choice, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent), mChoice(choice) {
    setObjectName(choice.objectName().section(QLatin1Char('.'), -1));
    // Qt reports the press of every device the same way: the mouse, Space on the focused
    // button, the arrow keys that move the choice within a group.
    connect(this, &QAbstractButton::pressed, &choice, &ChoiceControl::press);
    connect(this, &QAbstractButton::clicked, &choice, &ChoiceControl::release);
    connect(&choice, &ChoiceControl::changed, this, &ChoiceButton::follow);
    follow();
}

void ChoiceButton::follow() {
    const bool selected = mChoice.value();
    if (selected == isChecked())
        return;
    if (selected || !autoExclusive()) {
        setChecked(selected);
        return;
    }
    // An exclusive radio button refuses to be cleared; step out of the group for a moment.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

void ChoiceButton::nextCheckState() {
    // The choice decides, once the click reaches it.
}

bool ChoiceButton::value() const {
    return mChoice.value();
}

void ChoiceButton::setValue(bool selected) {
    mChoice.setValue(selected);
}

void ChoiceButton::push() {
    mChoice.push();
}
