#pragma once

#include "platform/widgets/ElasticContainerControl.h"

#include <QtGlobal>

class PushableRadioButton;
class Window1;

// One port's column: Zone A above, Zone B below. WVal is the port's part of the port zone mask.
class PortZone : public ElasticContainerControl {
    Q_OBJECT

public:
    PortZone(Window1& owner, int port, QWidget* parent = nullptr);

    PushableRadioButton* ZoneA;
    PushableRadioButton* ZoneB;

    quint8 WVal = 0;
    qint32 Indx = 0;

private:
    void ZoneA_Action();
    void ZoneB_Action();

    Window1& mOwner;
    bool mPZValue = false;
};
