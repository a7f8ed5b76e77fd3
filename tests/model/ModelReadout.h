#pragma once

#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "model/PortZonePanel.h"
#include "model/VideoPanel.h"

#include <QStringList>

// The panel model read back as names and codes, so that a test compares a whole column,
// selector row or set of ports at once and a failure prints what the operator would see.
namespace ModelReadout {

// The pressed buttons of the four display columns, Zone A, Zone B, monitor, projector.
inline QStringList pressedSources(const VideoPanel& video) {
    QStringList names;
    for (const VideoDisplay display : {VideoDisplay::ZoneA, VideoDisplay::ZoneB,
                                       VideoDisplay::Monitor, VideoDisplay::Projector}) {
        for (const ButtonControl* button : video.column(display)) {
            if (button->value())
                names << button->objectName();
        }
    }
    return names;
}

// The pressed A/V source buttons, AV1 to AV4.
inline QStringList pressedAVSources(const VideoPanel& video) {
    QStringList names;
    for (int index = 0; index < 4; ++index) {
        if (video.avSource(index).value())
            names << video.avSource(index).objectName();
    }
    return names;
}

// The selected choice of each audio selector, AMP to Zone B ("AmpAudio.PC1"); several joined
// by '+', empty when none is selected.
inline QStringList selectedAudio(const AudioPanel& audio) {
    QStringList names;
    for (const AudioOutput output : AudioPanel::kOutputs) {
        QStringList selected;
        for (const ChoiceControl* choice : audio.choices(output)) {
            if (choice->value())
                selected << choice->objectName();
        }
        names << selected.join('+');
    }
    return names;
}

// The selection code of each audio selector, AMP to Zone B.
inline QStringList audioSelections(const AudioPanel& audio) {
    QStringList codes;
    for (const AudioOutput output : AudioPanel::kOutputs)
        codes << audio.selection(output);
    return codes;
}

// One letter a port, P1 first: 'A' or 'B' for the selected zone, '-' when neither is.
inline QString portZones(const PortZonePanel& ports) {
    QString zones;
    for (int port = 0; port < PortZonePanel::kPorts; ++port)
        zones += ports.zoneA(port).value() ? 'A' : (ports.zoneB(port).value() ? 'B' : '-');
    return zones;
}

} // namespace ModelReadout
