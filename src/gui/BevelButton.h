#pragma once

#include <QToolButton>

class ButtonControl;
class QMenu;

// A bevel button drawn for one panel control. It shows what the control says (pressed, shown,
// usable, its menu rows) and hands the operator's clicks and menu choices to it; how a click
// changes the pressed state is the control's business.
class BevelButton : public QToolButton {
    Q_OBJECT

public:
    BevelButton(ButtonControl& control, QWidget* parent = nullptr);

    ButtonControl& control() const { return mControl; }

    // The control's state and presses, for code that holds the widget.
    bool value() const;
    void setValue(bool pressed);
    int menuValue() const;
    void setMenuValue(int row);
    bool hasMenu() const { return mMenu != nullptr; }
    void push();

protected:
    void nextCheckState() override;

private:
    void follow();

    ButtonControl& mControl;
    QMenu* mMenu = nullptr;
};
