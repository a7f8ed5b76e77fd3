#pragma once

#include <QToolButton>

class Clock;
class QMenu;

// A bevel button that code can press exactly as a click would (Push). A click and a Push both
// end in Action; setting Value from code never does.
class PushableBevel : public QToolButton {
    Q_OBJECT

public:
    enum ButtonType { Momentary = 0, Toggle = 1, Sticky = 2 };

    PushableBevel(Clock& clock, int buttonType, QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void setValue(bool pressed) { setChecked(pressed); }
    int ButtonType() const { return mButtonType; }
    void setButtonType(int buttonType) { mButtonType = buttonType; }

    // Drop-down menu rows; choosing one sets MenuValue and raises Action.
    bool HasMenu() const { return mMenu != nullptr; }
    void addMenuRow(const QString& text);
    int MenuValue() const { return mMenuValue; }
    void setMenuValue(int row) { mMenuValue = row; }

    void Push();

signals:
    void Action(PushableBevel* button);

protected:
    void nextCheckState() override;

private:
    Clock& mClock;
    int mButtonType;
    QMenu* mMenu = nullptr;
    int mMenuValue = 0;
};
