#pragma once

#include "platform/SerialPortList.h"

// The device simulator's ports first (the links to terminals in its folder, when only the user
// can write that folder), then the system's serial ports; each group in natural order of name.
class SystemSerialPortList final : public SerialPortList {
public:
    // `simulatorFolder` empty: the folder SimulatorPortFolder::path() chooses.
    explicit SystemSerialPortList(QString simulatorFolder = {});

    QList<Entry> ports() const override;

private:
    QString mSimulatorFolder;
};
