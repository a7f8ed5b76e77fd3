#include "QtSerialPort.h"

namespace {
// Long enough for a short command to drain into a healthy line at 9600 baud, short enough
// that a line whose far end stopped reading never freezes the panel.
constexpr int kWriteTimeoutMs = 200;
} // namespace

QtSerialPort::QtSerialPort() = default;

void QtSerialPort::setPortName(const QString& systemLocation) {
    mPort.setPortName(systemLocation);
}

bool QtSerialPort::setBaudRate(qint32 baudRate) {
    return mPort.setBaudRate(baudRate);
}

bool QtSerialPort::setParity(QSerialPort::Parity parity) {
    return mPort.setParity(parity);
}

bool QtSerialPort::setDataBits(QSerialPort::DataBits dataBits) {
    return mPort.setDataBits(dataBits);
}

bool QtSerialPort::setStopBits(QSerialPort::StopBits stopBits) {
    return mPort.setStopBits(stopBits);
}

bool QtSerialPort::open() {
    if (mPort.isOpen())
        return true;
    // The link is send-only: opening for writing alone means nothing the device might say
    // piles up unread.
    return mPort.open(QIODevice::WriteOnly);
}

void QtSerialPort::close() {
    mPort.close();
}

bool QtSerialPort::isOpen() const {
    return mPort.isOpen();
}

void QtSerialPort::write(const QByteArray& bytes) {
    if (!mPort.isOpen())
        return;
    mPort.write(bytes);
    // QSerialPort buffers until the event loop runs; the command must be on the line now.
    mPort.flush();
    if (mPort.bytesToWrite() > 0)
        mPort.waitForBytesWritten(kWriteTimeoutMs);
}

void QtSerialPort::flush() {
    if (mPort.isOpen())
        mPort.flush();
}

int QtSerialPort::errorCode() const {
    return static_cast<int>(mPort.error());
}
