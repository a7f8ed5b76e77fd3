#pragma once

#include "PseudoTerminal.h"

#include <QByteArray>
#include <QString>

// The device end of a pseudo-terminal, published as a simulator port so that the panel lists
// it first and opens it as port 0. The test reads every byte the panel writes.
class DeviceTerminal {
public:
    // Publishes the terminal as `portFolder`/`name`.
    DeviceTerminal(const QString& portFolder, const QString& name);
    ~DeviceTerminal();
    DeviceTerminal(const DeviceTerminal&) = delete;
    DeviceTerminal& operator=(const DeviceTerminal&) = delete;

    bool isValid() const { return mTerminal.isValid(); }
    QString devicePath() const { return mTerminal.devicePath(); }

    // Waits until `count` bytes have arrived or `limitMs` has passed; returns what arrived.
    QByteArray read(qsizetype count, int limitMs) { return mTerminal.read(count, limitMs); }
    // What has arrived so far, without waiting.
    QByteArray readAvailable() { return mTerminal.readUntilQuiet(0); }
    // Everything that arrives until the line has been quiet for `quietMs`.
    QByteArray readUntilQuiet(int quietMs) { return mTerminal.readUntilQuiet(quietMs); }

private:
    PseudoTerminal mTerminal;
    QString mLink;
};
