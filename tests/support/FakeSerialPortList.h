/*
 * A serial port list for tests that reports the entries setPorts last gave it.
 */
#pragma once

#include "platform/SerialPortList.h"

class FakeSerialPortList final : public SerialPortList {
public:
    QList<Entry> ports() const override { return mPorts; }
    void setPorts(QList<Entry> ports) { mPorts = std::move(ports); }

private:
    QList<Entry> mPorts;
};
