#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Clock;

// A bevel button of the panel as data: whether it is pressed, shown and usable, its caption and,
// for a button with a drop-down menu, its rows and the row chosen last. Setting any of these runs
// nothing; click(), chooseMenuRow() and push() change the state as the operator's click would
// and then raise `action` once, which is what the handlers listen to.
class ButtonControl : public QObject {
    Q_OBJECT

public:
    // Momentary springs back, Toggle flips, Sticky stays pressed when clicked again.
    enum class Kind { Momentary, Toggle, Sticky };

    ButtonControl(const QString& name, Kind kind, Clock& clock, QObject* parent = nullptr);

    Kind kind() const { return mKind; }

    bool value() const { return mValue; }
    void setValue(bool pressed);
    bool isVisible() const { return mVisible; }
    void setVisible(bool visible);
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    QString caption() const { return mCaption; }
    void setCaption(const QString& caption);

    QStringList menuRows() const { return mMenuRows; }
    void addMenuRow(const QString& text);
    int menuValue() const { return mMenuValue; }
    void setMenuValue(int row);

    // The operator's click.
    void click();
    // The operator's choice of a menu row.
    void chooseMenuRow(int row);
    // A press from code, exactly as a click; a momentary button is held down for more than 30
    // ticks of the clock first.
    void push();

signals:
    void changed();
    // A momentary push holds the thread while the button is down: draw it now or never.
    void drawNow();
    void action();

private:
    void changeState();

    Clock& mClock;
    Kind mKind;
    bool mValue = false;
    bool mVisible = true;
    bool mEnabled = true;
    QString mCaption;
    QStringList mMenuRows;
    int mMenuValue = 0;
};
