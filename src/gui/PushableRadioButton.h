#pragma once

#include <QRadioButton>

// A radio button that code can select exactly as a click would (Push). Radio buttons with the
// same parent form one group.
class PushableRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit PushableRadioButton(const QString& caption = {}, QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    // Runs no handler. Clearing the selected button leaves the group without a selection.
    void setValue(bool selected);

    void Push();

signals:
    void Action(PushableRadioButton* button);
    // An operator's press, by mouse or keyboard, before the click selects the button; code
    // never raises it.
    void MouseDown(PushableRadioButton* button);
};
