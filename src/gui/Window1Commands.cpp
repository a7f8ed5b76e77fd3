// The three command builders of the main window: each stores its part of the panel state and
// sends the matching command to the Kelvane.

#include "device/Module1.h"
#include "gui/AMonoff.h"
#include "gui/MatrixButtons.h"
#include "gui/PortZone.h"
#include "gui/PushableRadioButton.h"
#include "gui/Window1.h"
#include "protocol/KelvaneProtocol.h"

void Window1::VCommand() {
    const QString zoneB = SplitZones ? ZoneB : ZoneA;
    mModule.settingsMessages->show(
        mModule.TavrelDB->storeRouting({Monitor, Projector, ZoneA, zoneB, AVSource, SplitZones}));
    mModule.SystemWrite(KelvaneProtocol::video(Monitor, Projector, ZoneA, zoneB));
    mModule.FlushSerial();
}

void Window1::AudioMatrixConfig() {
    if (Inited && !AMonoff1->DontChangeOff) {
        // Zone B's own choice is kept for the next split; while joined it only follows Zone A.
        mModule.settingsMessages->show(mModule.TavrelDB->storeAudio(
            {AMonoff1->AudioMatrixOn->Value(), AmpAudio->Selection, PCAudio->Selection,
             ZoneAAudio->Selection, ZoneBAudio->Selection},
            SplitZones));
    }
    mModule.SystemWrite(KelvaneProtocol::audio(AmpAudio->Selection, PCAudio->Selection,
                                               ZoneAAudio->Selection, ZoneBAudio->Selection));
}

void Window1::WritePortZones() {
    PortZoneRow ports;
    quint8 mask = 0;
    for (size_t i = 0; i < PortZones.size(); ++i) {
        ports.inZoneA[i] = PortZones[i]->ZoneA->Value();
        mask = static_cast<quint8>(mask + PortZones[i]->WVal);
    }
    mModule.settingsMessages->show(mModule.TavrelDB->storePortZones(ports));
    mModule.SystemWrite(KelvaneProtocol::portZones(mask));
}
