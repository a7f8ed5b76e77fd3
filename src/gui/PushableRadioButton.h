#pragma once

#include <QRadioButton>

class ChoiceControl;

// A radio button drawn for one panel choice. It shows whether the choice is selected and hands
// the operator's press and click to it. Radio buttons with the same parent form one group, as
// the choices of one model group do.
class PushableRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit PushableRadioButton(ChoiceControl& choice, const QString& caption = {},
                                 QWidget* parent = nullptr);

    ChoiceControl& choice() const { return mChoice; }

    // The choice's state and presses, for code that holds the widget.
    bool Value() const;
    void setValue(bool selected);
    void Push();

protected:
    void nextCheckState() override;

private:
    void follow();

    ChoiceControl& mChoice;
};
