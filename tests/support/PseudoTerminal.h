#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal standing in for the device: the panel opens `devicePath()` as its serial
// port, and the test reads what arrives at the master side.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isValid() const { return mMaster >= 0 && mHeldOpen >= 0; }
    QString devicePath() const { return mDevicePath; }

    // Everything that arrives until the line has been quiet for `quietMs`.
    QByteArray readUntilQuiet(int quietMs = 100);
    // Waits until `count` bytes have arrived or `limitMs` has passed; returns what arrived.
    QByteArray read(qsizetype count, int limitMs);
    // The far end goes away, as when the device's cable is pulled.
    void hangUp();

private:
    int mMaster = -1;
    // The device side stays open so that the line never hangs up between two panels opening
    // and closing the port.
    int mHeldOpen = -1;
    QString mDevicePath;
};
