/*
 * Builds one port's Zone A and Zone B choice buttons, each tied to the model's choice for that
 * port, stacked 25 pixels apart.
 */
#include "gui/PortZoneColumn.h"

#include "gui/ChoiceButton.h"
#include "model/PortZonePanel.h"

PortZoneColumn::PortZoneColumn(PortZonePanel& ports, int port, QWidget* parent)
    : ElasticContainerControl(QSize(36, 52), parent),
      zoneA(new ChoiceButton(ports.zoneA(port), QString(), this)),
      zoneB(new ChoiceButton(ports.zoneB(port), QString(), this)) {
    // The port index counts from 0 but the spoken name from 1, so port 0 is read as "Port 1".
    zoneA->setAccessibleName(QStringLiteral("Port %1 in Zone A").arg(port + 1));
    zoneB->setAccessibleName(QStringLiteral("Port %1 in Zone B").arg(port + 1));
    zoneA->setGeometry(8, 0, 20, 20);
    zoneB->setGeometry(8, 25, 20, 20);
}
