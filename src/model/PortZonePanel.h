#pragma once

#include "model/ChoiceGroup.h"

#include <QObject>
#include <QtGlobal>
#include <array>

class ChoiceControl;
class ControlPanel;

// The eight ports' columns, Zone A above Zone B, with their handlers.
class PortZonePanel : public QObject {
    Q_OBJECT

public:
    static constexpr int kPorts = 8;

    explicit PortZonePanel(ControlPanel& panel);

    // By port index, 0 to 7.
    ChoiceControl& zoneA(int port) const;
    ChoiceControl& zoneB(int port) const;
    // The port's part of the port zone mask: its bit while in Zone B, else 0.
    quint8 maskBit(int port) const;
    void setMaskBit(int port, quint8 bit);

    // Stores every port's zone and sends the port zone command.
    void writePortZones();

private:
    struct Column {
        ChoiceGroup group;
        ChoiceControl* zoneA = nullptr;
        ChoiceControl* zoneB = nullptr;
        quint8 maskBit = 0;
    };

    void zoneAAction(int port);
    void zoneBAction(int port);

    ControlPanel& mPanel;
    std::array<Column, kPorts> mColumns;
};
