#pragma once

#include "platform/widgets/ElasticContainerControl.h"

class PortZonePanel;
class ChoiceButton;

// One port's column, Zone A above Zone B, drawn for the panel's port of that index (0 to 7).
class PortZoneColumn : public ElasticContainerControl {
    Q_OBJECT

public:
    PortZoneColumn(PortZonePanel& ports, int port, QWidget* parent = nullptr);

    ChoiceButton* zoneA;
    ChoiceButton* zoneB;
};
