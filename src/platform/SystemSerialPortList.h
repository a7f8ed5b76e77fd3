#pragma once

#include "SerialPortList.h"

// The device simulator's ports first (the links in its folder under the temporary-files
// folder), then the system's serial ports; each group in natural order of name.
class SystemSerialPortList final : public SerialPortList {
public:
    // `simulatorFolder` empty: the simulator's usual folder.
    explicit SystemSerialPortList(QString simulatorFolder = {});

    QList<Entry> ports() const override;

    static QString defaultSimulatorFolder();

private:
    QString mSimulatorFolder;
};
