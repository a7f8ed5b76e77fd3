#pragma once

#include <QList>
#include <QString>

// The serial ports the panel can choose from, in a fixed order; the stored port index
// refers to this order.
class SerialPortList {
public:
    struct Entry {
        QString displayName;
        QString systemLocation;
        bool operator==(const Entry&) const = default;
    };

    virtual ~SerialPortList() = default;
    virtual QList<Entry> ports() const = 0;
};
