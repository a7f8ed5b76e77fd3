#pragma once

#include "gui/ControlPanelWindow.h"
#include "model/AudioPanel.h"
#include "model/ControlPanel.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <initializer_list>

// The main window and the line read back as text, so that a test compares a whole column,
// selector row or command stream at once and a failure prints what the operator would see.
namespace PanelReadout {

// The object names of the pressed (or selected) buttons among those named, looked up in
// `parent` by name (a name may give its container first: "AmpAudio/PC1"), in the given order.
inline QStringList pressed(const QObject& parent, const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths) {
        const QObject* found = &parent;
        for (const QString& name : path.split(QLatin1Char('/')))
            found = found ? found->findChild<QObject*>(name) : nullptr;
        const auto* button = qobject_cast<const QAbstractButton*>(found);
        if (button && button->isChecked())
            names << button->objectName();
    }
    return names;
}

// The pressed buttons of the four display columns, Zone A to projector.
inline QStringList pressedDisplayButtons(const ControlPanelWindow& w) {
    QStringList paths;
    for (const char* column : {"ZoneA", "ZoneB", "Monitor", "Projector"}) {
        for (const char* source : {"Dark", "PC1VGA", "PC2VGA", "AVIn"})
            paths << QString::fromLatin1(column) + QLatin1String(source);
    }
    return pressed(w, paths);
}

inline QStringList pressedAVSources(const ControlPanelWindow& w) {
    return pressed(w, {"AV1Source", "AV2Source", "AV3Source", "AV4Source"});
}

// The selected button of each audio selector, AMP to Zone B: "PC1", "PC2", "AV" or "Mute";
// empty when none is selected.
inline QStringList selectedAudio(const ControlPanelWindow& w) {
    QStringList names;
    for (const char* selector : {"AmpAudio", "PCAudio", "ZoneAAudio", "ZoneBAudio"}) {
        QStringList paths;
        for (const char* choice : {"PC1", "PC2", "AV", "Mute"})
            paths << QString::fromLatin1(selector) + QLatin1Char('/') + QLatin1String(choice);
        names << pressed(w, paths).join('+');
    }
    return names;
}

// The selection code of each audio selector, AMP to Zone B.
inline QStringList audioSelections(const ControlPanelWindow& w) {
    QStringList codes;
    for (const AudioOutput output : AudioPanel::kOutputs)
        codes << w.panel().audio().selection(output);
    return codes;
}

// One letter a port, P1 first: 'A' or 'B' for the selected zone, '-' when neither is.
inline QString portZones(const ControlPanelWindow& w) {
    QString zones;
    for (int port = 1; port <= 8; ++port) {
        const QString column = QStringLiteral("PortZone%1/").arg(port);
        const QStringList selected = pressed(w, {column + "ZoneA", column + "ZoneB"});
        zones +=
            selected.isEmpty() ? '-' : (selected.first() == QLatin1String("ZoneA") ? 'A' : 'B');
    }
    return zones;
}

} // namespace PanelReadout
