#include "gui/PortZone.h"

#include "gui/PushableRadioButton.h"
#include "gui/Window1.h"

PortZone::PortZone(Window1& owner, int port, QWidget* parent)
    : ElasticContainerControl(QSize(36, 52), parent),
      ZoneA(new PushableRadioButton(QString(), this)),
      ZoneB(new PushableRadioButton(QString(), this)), mOwner(owner) {
    ZoneA->setObjectName(QStringLiteral("ZoneA"));
    ZoneB->setObjectName(QStringLiteral("ZoneB"));
    ZoneA->setAccessibleName(QStringLiteral("Port %1 in Zone A").arg(port));
    ZoneB->setAccessibleName(QStringLiteral("Port %1 in Zone B").arg(port));
    ZoneA->setGeometry(8, 0, 20, 20);
    ZoneB->setGeometry(8, 25, 20, 20);
    ZoneA->setValue(true);
    connect(ZoneA, &PushableRadioButton::Action, this, &PortZone::ZoneA_Action);
    connect(ZoneB, &PushableRadioButton::Action, this, &PortZone::ZoneB_Action);
}

void PortZone::ZoneA_Action() {
    if (!ZoneA->Value()) {
        ZoneB->setValue(true);
        return;
    }
    WVal = 0;
    mPZValue = false;
    mOwner.WritePortZones();
}

void PortZone::ZoneB_Action() {
    if (!ZoneB->Value()) {
        ZoneA->setValue(true);
        return;
    }
    WVal = static_cast<quint8>(1u << Indx);
    mPZValue = true;
    mOwner.WritePortZones();
}
