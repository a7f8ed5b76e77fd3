#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class ButtonControl;
class ChoiceControl;
class ControlPanel;
class TextControl;

// The part of the panel a remote page shows and presses, as one JSON object: every served
// control by its object name, the headings, the status line and the scenes. Setup, the RS-232
// window, IR learning, the update check and Quit stay on the desktop: they reach the computer
// itself, not the room.
class RemoteState {
public:
    explicit RemoteState(const ControlPanel& panel);

    QJsonObject toJson() const;

    // A served control by its object name, or nothing.
    ButtonControl* button(const QString& name) const;
    ChoiceControl* choice(const QString& name) const;

    const QList<ButtonControl*>& buttons() const { return mButtons; }
    const QList<ChoiceControl*>& choices() const { return mChoices; }
    // The headings and the status line's texts.
    QList<TextControl*> texts() const;

private:
    const ControlPanel& mPanel;
    QList<ButtonControl*> mButtons;
    QList<ChoiceControl*> mChoices;
};
