#include "platform/QtSerialPort.h"

namespace {
// Long enough for a short command to drain into a healthy line at 9600 baud, short enough
// that a line whose far end stopped reading never freezes the panel.
constexpr int kWriteTimeoutMs = 200;
} // namespace

QtSerialPort::QtSerialPort() {
    // Bytes a slow line could not take at once are written from the event loop; should the line
    // fail then, QSerialPort would retry them at every wake-up of its write notifier. Queued,
    // because the port must not be closed from inside its own notifier's signal.
    QObject::connect(
        &mPort, &QSerialPort::errorOccurred, &mPort,
        [this] {
            if (mPort.isOpen())
                dropIfLineFailed();
        },
        Qt::QueuedConnection);
}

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
    mLineFailed = false;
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

bool QtSerialPort::write(const QByteArray& bytes) {
    if (!mPort.isOpen())
        return !mLineFailed;
    // A time-out left behind by an earlier slow write is no news about this one.
    mPort.clearError();
    mPort.write(bytes);
    // QSerialPort buffers until the event loop runs; the command must be on the line now.
    mPort.flush();
    if (mPort.bytesToWrite() > 0)
        mPort.waitForBytesWritten(kWriteTimeoutMs);
    return !dropIfLineFailed();
}

void QtSerialPort::flush() {
    if (!mPort.isOpen())
        return;
    mPort.clearError();
    mPort.flush();
    dropIfLineFailed();
}

// A line whose far end has gone (EIO from a pseudo-terminal whose master closed, an adapter
// pulled out) is let go at once: nothing is kept to be retried, and a closed port has no
// notifier left to wake the panel.
bool QtSerialPort::dropIfLineFailed() {
    const QSerialPort::SerialPortError error = mPort.error();
    if (error != QSerialPort::ResourceError && error != QSerialPort::WriteError)
        return false;
    mPort.clear(QSerialPort::Output);
    mPort.close();
    mLineFailed = true;
    return true;
}

int QtSerialPort::errorCode() const {
    return static_cast<int>(mPort.error());
}
