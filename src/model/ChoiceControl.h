#pragma once

#include <QObject>
#include <QString>

class ChoiceGroup;

// A radio button of the panel as data. The choices of one group exclude each other: selecting
// one clears the others. Setting the value runs nothing; push() and the operator's release()
// select it and raise `action`. press() is the operator's press, by mouse or keyboard, before
// the click selects the choice; code never makes one.
class ChoiceControl : public QObject {
    Q_OBJECT

public:
    ChoiceControl(const QString& name, ChoiceGroup& group, QObject* parent = nullptr);

    bool value() const { return mValue; }
    // Clearing the selected choice leaves the group without a selection.
    void setValue(bool selected);

    void press();
    void release();
    // The operator's whole click: press, then release.
    void click();
    void push();

signals:
    void changed();
    void pressed();
    void action();

private:
    friend class ChoiceGroup;
    void show(bool selected);

    ChoiceGroup& mGroup;
    bool mValue = false;
};
