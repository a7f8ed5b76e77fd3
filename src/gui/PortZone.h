#pragma once

#include "platform/widgets/ElasticContainerControl.h"

class PortZonePanel;
class PushableRadioButton;

// One port's column, Zone A above Zone B, drawn for the panel's port of that index (0 to 7).
class PortZone : public ElasticContainerControl {
    Q_OBJECT

public:
    PortZone(PortZonePanel& ports, int port, QWidget* parent = nullptr);

    PushableRadioButton* ZoneA;
    PushableRadioButton* ZoneB;
};
