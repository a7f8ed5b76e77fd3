/*
 * Holds eight ports, each a column in which a ChoiceGroup pairs a Zone A and a Zone B choice, with
 * Zone A chosen at construction. A click runs that column's handler, which records the port's mask
 * bit and then calls writePortZones. writePortZones stores every port's zone through the session's
 * settings and sends the summed mask to the Kelvane. The mask bits are the only state the handlers
 * share with showStoredState, which sets them directly.
 */
#include "model/PortZonePanel.h"

#include "device/PanelSession.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "protocol/KelvaneProtocol.h"

PortZonePanel::PortZonePanel(ControlPanel& panel) : QObject(&panel), mPanel(panel) {
    for (int port = 0; port < kPorts; ++port) {
        Column& column = mColumns[static_cast<size_t>(port)];
        const QString name = QStringLiteral("PortZone%1.").arg(port + 1);
        column.zoneA = new ChoiceControl(name + QStringLiteral("ZoneA"), column.group, this);
        column.zoneB = new ChoiceControl(name + QStringLiteral("ZoneB"), column.group, this);
        column.zoneA->setValue(true);
        connect(column.zoneA, &ChoiceControl::action, this, [this, port] { zoneAAction(port); });
        connect(column.zoneB, &ChoiceControl::action, this, [this, port] { zoneBAction(port); });
    }
}

ChoiceControl& PortZonePanel::zoneA(int port) const {
    return *mColumns[static_cast<size_t>(port)].zoneA;
}

ChoiceControl& PortZonePanel::zoneB(int port) const {
    return *mColumns[static_cast<size_t>(port)].zoneB;
}

quint8 PortZonePanel::maskBit(int port) const {
    return mColumns[static_cast<size_t>(port)].maskBit;
}

void PortZonePanel::setMaskBit(int port, quint8 bit) {
    mColumns[static_cast<size_t>(port)].maskBit = bit;
}

void PortZonePanel::zoneAAction(int port) {
    // Reached with its own choice off, the handler turns the other choice back on and neither
    // stores nor sends.
    if (!zoneA(port).value()) {
        zoneB(port).setValue(true);
        return;
    }
    setMaskBit(port, 0);
    writePortZones();
}

void PortZonePanel::zoneBAction(int port) {
    if (!zoneB(port).value()) {
        zoneA(port).setValue(true);
        return;
    }
    // Port 7 gives 128, the highest bit, so each bit fits in quint8.
    setMaskBit(port, static_cast<quint8>(1u << port));
    writePortZones();
}

void PortZonePanel::writePortZones() {
    PortZoneRow stored;
    quint8 mask = 0;
    for (int port = 0; port < kPorts; ++port) {
        stored.inZoneA[static_cast<size_t>(port)] = zoneA(port).value();
        // Each port adds its own distinct bit or 0, so the sum equals a bitwise OR; ports 1 and 3
        // in Zone B give 2 + 8 = 10.
        mask = static_cast<quint8>(mask + maskBit(port));
    }
    PanelSession& session = mPanel.session();
    // The settings are stored before the command is written, and any store message is shown
    // without stopping the send.
    session.settingsMessages->show(session.settings->storePortZones(stored));
    session.systemWrite(KelvaneProtocol::portZones(mask));
}
