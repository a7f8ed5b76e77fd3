#include "device/PanelSession.h"

#include <algorithm>
#include <chrono>

PanelSession::PanelSession(Platform& platform) : mPlatform(platform) {}

// Released in the order the globals were made: settings first, then the port.
PanelSession::~PanelSession() {
    settingsMessages.reset();
    settings.reset();
    serialPort.reset();
}

// The serial link to the Kelvane: opening the chosen port and writing commands.

namespace {
const QString kSettingsError = QStringLiteral(
    "There is an error with your serial port settings.  Please select a valid serial port under "
    "setup.");
const QString kOpenError = QStringLiteral(
    "The selected serial port could not be opened.  Please check to make sure that it is not in "
    "use or select a new port in the setup window.  The error code is: ");

// The device needs a short pause between two commands on the line.
constexpr std::chrono::milliseconds kCommandGap{10};

// 9600 baud, no parity, 8 data bits, 1 stop bit, in this order; no flow control.
bool configure(SerialPort& port, const SerialPortList::Entry& entry) {
    port.setPortName(entry.systemLocation);
    return port.setBaudRate(9600) && port.setParity(QSerialPort::NoParity) &&
           port.setDataBits(QSerialPort::Data8) && port.setStopBits(QSerialPort::OneStop);
}
} // namespace

bool PanelSession::openSerialPort() {
    const QList<SerialPortList::Entry> ports = mPlatform.serialPorts.ports();
    if (!portLocation.isEmpty()) {
        // A remembered port that is not there now is an error of the settings: another port
        // that took its place in the list would get the device's commands.
        const auto at = std::find_if(ports.begin(), ports.end(), [this](const auto& entry) {
            return entry.systemLocation == portLocation;
        });
        portIndex = at == ports.end() ? -1 : static_cast<int>(at - ports.begin());
    }
    const bool known = serialPort && portIndex >= 0 && portIndex < ports.size();
    if (!known || !configure(*serialPort, ports.at(portIndex))) {
        mPlatform.dialogs.message(kSettingsError);
        portIndex = 0;
        portLocation.clear();
        return false;
    }
    if (serialPort->open()) {
        clearLineLost();
        return true;
    }
    mPlatform.dialogs.message(kOpenError + QString::number(serialPort->errorCode()));
    portIndex = 0;
    portLocation.clear();
    serialPort->close();
    return false;
}

void PanelSession::systemWrite(const QByteArray& command) {
    if (mShowSysReady)
        mShowSysReady(false);
    // Once the line is lost, commands are dropped without the gap: nobody is there to need it,
    // and the operator is not kept waiting for nothing.
    if (!mLineLost) {
        mPlatform.clock.delay(kCommandGap);
        if (serialPort && !serialPort->write(command))
            mLineLost = true;
    }
    // Told again with every lost command: Reset and IR learning put texts of their own there.
    if (mLineLost && mLineLostNotice)
        mLineLostNotice(true);
    if (mShowSysReady)
        mShowSysReady(true);
}

void PanelSession::flushSerial() {
    if (serialPort)
        serialPort->flush();
}

void PanelSession::clearLineLost() {
    if (!mLineLost)
        return;
    mLineLost = false;
    if (mLineLostNotice)
        mLineLostNotice(false);
}
