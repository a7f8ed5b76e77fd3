#pragma once

#include "gui/AudioSelector.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "gui/ControlPanelWindow.h"
#include "gui/PortZoneColumn.h"
#include "model/AudioPanel.h"
#include "model/ControlPanel.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

// The main window and the line read back as text, so that a test compares a whole column,
// selector row or command stream at once and a failure prints what the operator would see.
namespace PanelReadout {

// The object names of the pressed (or selected) buttons among `buttons`, in the given order.
inline QStringList pressed(std::initializer_list<const QAbstractButton*> buttons) {
    QStringList names;
    for (const QAbstractButton* button : buttons) {
        if (button->isChecked())
            names << button->objectName();
    }
    return names;
}

// The pressed buttons of the four display columns, Zone A to projector.
inline QStringList pressedDisplayButtons(const ControlPanelWindow& w) {
    return pressed({w.zoneADark, w.zoneAPC1VGA, w.zoneAPC2VGA, w.zoneAAVIn, w.zoneBDark,
                    w.zoneBPC1VGA, w.zoneBPC2VGA, w.zoneBAVIn, w.monitorDark, w.monitorPC1VGA,
                    w.monitorPC2VGA, w.monitorAVIn, w.projectorDark, w.projectorPC1VGA,
                    w.projectorPC2VGA, w.projectorAVIn});
}

inline QStringList pressedAVSources(const ControlPanelWindow& w) {
    return pressed({w.av1Source, w.av2Source, w.av3Source, w.av4Source});
}

// The selected button of each audio selector, AMP to Zone B: "PC1", "PC2", "AV" or "Mute";
// empty when none is selected.
inline QStringList selectedAudio(const ControlPanelWindow& w) {
    QStringList names;
    for (const AudioSelector* selector : {w.ampAudio, w.pcAudio, w.zoneAAudio, w.zoneBAudio})
        names << pressed({selector->pc1, selector->pc2, selector->av, selector->mute}).join('+');
    return names;
}

// The selection code of each audio selector, AMP to Zone B.
inline QStringList audioSelections(const ControlPanelWindow& w) {
    QStringList codes;
    for (const AudioOutput output : AudioPanel::kOutputs)
        codes << w.panel().audio().selection(output);
    return codes;
}

// The audio output a selector on screen stands for.
inline AudioOutput outputOf(const ControlPanelWindow& w, const AudioSelector* selector) {
    const AudioSelector* selectors[] = {w.ampAudio, w.pcAudio, w.zoneAAudio, w.zoneBAudio};
    const auto at = std::find(std::begin(selectors), std::end(selectors), selector);
    return AudioPanel::kOutputs[static_cast<size_t>(at - std::begin(selectors))];
}

// One letter a port, P1 first: 'A' or 'B' for the selected zone, '-' when neither is.
inline QString portZones(const ControlPanelWindow& w) {
    QString zones;
    for (const PortZoneColumn* port : w.portZones)
        zones += port->zoneA->value() ? 'A' : (port->zoneB->value() ? 'B' : '-');
    return zones;
}

inline QList<QByteArray> commandList(std::initializer_list<const char*> texts) {
    QList<QByteArray> list;
    for (const char* text : texts)
        list << QByteArray(text);
    return list;
}

// "P" and the one byte that holds the mask.
inline QByteArray portZoneCommand(int mask) {
    QByteArray command("P");
    command.append(static_cast<char>(mask));
    return command;
}

// The commands of one family ('V' video, 'O' audio, 'P' port zones, ...), in line order.
inline QList<QByteArray> commandsOf(const QList<QByteArray>& commands, char family) {
    QList<QByteArray> found;
    for (const QByteArray& command : commands) {
        if (command.startsWith(family))
            found << command;
    }
    return found;
}

// The last command of one family, or nothing.
inline QByteArray lastCommandOf(const QList<QByteArray>& commands, char family) {
    const QList<QByteArray> found = commandsOf(commands, family);
    return found.isEmpty() ? QByteArray() : found.last();
}

} // namespace PanelReadout
