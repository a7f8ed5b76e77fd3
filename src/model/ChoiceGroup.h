#pragma once

#include <QList>

class ChoiceControl;

// The choices that exclude each other, as radio buttons within one box do.
class ChoiceGroup {
public:
    void add(ChoiceControl* choice) { mChoices << choice; }
    // Selects `choice` and clears the others.
    void select(ChoiceControl* choice);
    const QList<ChoiceControl*>& choices() const { return mChoices; }

private:
    QList<ChoiceControl*> mChoices;
};
