#pragma once

#include "gui/MatrixButtons.h"
#include "gui/PortZone.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"
#include "gui/Window1.h"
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
inline QStringList pressedDisplayButtons(const Window1& w) {
    return pressed({w.ZoneADark, w.ZoneAPC1VGA, w.ZoneAPC2VGA, w.ZoneAAVIn, w.ZoneBDark,
                    w.ZoneBPC1VGA, w.ZoneBPC2VGA, w.ZoneBAVIn, w.MonitorDark, w.MonitorPC1VGA,
                    w.MonitorPC2VGA, w.MonitorAVIn, w.ProjectorDark, w.ProjectorPC1VGA,
                    w.ProjectorPC2VGA, w.ProjectorAVIn});
}

inline QStringList pressedAVSources(const Window1& w) {
    return pressed({w.AV1Source, w.AV2Source, w.AV3Source, w.AV4Source});
}

// The selected button of each audio selector, AMP to Zone B: "PC1", "PC2", "AV" or "Mute";
// empty when none is selected.
inline QStringList selectedAudio(const Window1& w) {
    QStringList names;
    for (const MatrixButtons* selector : {w.AmpAudio, w.PCAudio, w.ZoneAAudio, w.ZoneBAudio})
        names << pressed({selector->PC1, selector->PC2, selector->AV, selector->Mute}).join('+');
    return names;
}

// The selection code of each audio selector, AMP to Zone B.
inline QStringList audioSelections(const Window1& w) {
    QStringList codes;
    for (const AudioOutput output : AudioPanel::kOutputs)
        codes << w.panel().audio().selection(output);
    return codes;
}

// The audio output a selector on screen stands for.
inline AudioOutput outputOf(const Window1& w, const MatrixButtons* selector) {
    const MatrixButtons* selectors[] = {w.AmpAudio, w.PCAudio, w.ZoneAAudio, w.ZoneBAudio};
    const auto at = std::find(std::begin(selectors), std::end(selectors), selector);
    return AudioPanel::kOutputs[static_cast<size_t>(at - std::begin(selectors))];
}

// One letter a port, P1 first: 'A' or 'B' for the selected zone, '-' when neither is.
inline QString portZones(const Window1& w) {
    QString zones;
    for (const PortZone* port : w.PortZones)
        zones += port->ZoneA->Value() ? 'A' : (port->ZoneB->Value() ? 'B' : '-');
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
