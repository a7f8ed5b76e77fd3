#pragma once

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

    bool isValid() const { return mMaster >= 0 && mHeldOpen >= 0; }
    QString devicePath() const { return mDevicePath; }

    // Waits until `count` bytes have arrived or `limitMs` has passed; returns what arrived.
    QByteArray read(qsizetype count, int limitMs);
    // What has arrived so far, without waiting.
    QByteArray readAvailable();

private:
    int mMaster = -1;
    // Kept open so that the line never hangs up between panels: a closed far end would make
    // every poll of the master return at once.
    int mHeldOpen = -1;
    QString mDevicePath;
    QString mLink;
};
