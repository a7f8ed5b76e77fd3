/*
 * Builds one port's Zone A and Zone B radio buttons, each tied to the model's choice for that
 * port, stacked 25 pixels apart.
 */
#include "gui/PortZone.h"

#include "gui/PushableRadioButton.h"
#include "model/PortZonePanel.h"

PortZone::PortZone(PortZonePanel& ports, int port, QWidget* parent)
    : ElasticContainerControl(QSize(36, 52), parent),
      ZoneA(new PushableRadioButton(ports.zoneA(port), QString(), this)),
      ZoneB(new PushableRadioButton(ports.zoneB(port), QString(), this)) {
    // The port index counts from 0 but the spoken name from 1, so port 0 is read as "Port 1".
    ZoneA->setAccessibleName(QStringLiteral("Port %1 in Zone A").arg(port + 1));
    ZoneB->setAccessibleName(QStringLiteral("Port %1 in Zone B").arg(port + 1));
    ZoneA->setGeometry(8, 0, 20, 20);
    ZoneB->setGeometry(8, 25, 20, 20);
}
