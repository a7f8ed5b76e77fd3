#pragma once

#include <QRadioButton>

class ChoiceControl;

// A radio button drawn for one panel choice. It shows whether the choice is selected and hands
// the operator's press and click to it. Radio buttons with the same parent form one group, as
// the choices of one model group do.
class ChoiceButton : public QRadioButton {
    Q_OBJECT

public:
    explicit ChoiceButton(ChoiceControl& choice, const QString& caption = {},
                          QWidget* parent = nullptr);

    ChoiceControl& choice() const { return mChoice; }

    // The choice's state and presses, for code that holds the widget.
    bool value() const;
    void setValue(bool selected);
    void push();

protected:
    void nextCheckState() override;

private:
    void follow();

    ChoiceControl& mChoice;
};
