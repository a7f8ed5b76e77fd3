/*
 * Records every configuration, open, close and flush call in the shared FakeLine, and appends each
 * write to its bytes, its command list and its write times. The FakeLine's flags decide how open
 * and write fail.
 */
#include "FakeLine.h"

void RecordingSerialPort::setPortName(const QString& systemLocation) {
    mPortName = systemLocation;
    mLine.calls << QStringLiteral("port %1").arg(systemLocation);
}

bool RecordingSerialPort::setBaudRate(qint32 baudRate) {
    mLine.calls << QStringLiteral("baud %1").arg(baudRate);
    return true;
}

bool RecordingSerialPort::setParity(QSerialPort::Parity parity) {
    mLine.calls << QStringLiteral("parity %1").arg(int(parity));
    return true;
}

bool RecordingSerialPort::setDataBits(QSerialPort::DataBits dataBits) {
    mLine.calls << QStringLiteral("data bits %1").arg(int(dataBits));
    return true;
}

bool RecordingSerialPort::setStopBits(QSerialPort::StopBits stopBits) {
    mLine.calls << QStringLiteral("stop bits %1").arg(int(stopBits));
    return true;
}

bool RecordingSerialPort::open() {
    mLine.calls << QStringLiteral("open");
    // A second open on a port that is already open is logged but changes nothing, and the error
    // code stays as it was.
    if (mOpen)
        return true;
    // Each real open attempt clears an earlier write failure.
    mLineFailed = false;
    mOpen = mLine.openSucceeds;
    mErrorCode = mOpen ? 0 : mLine.openErrorCode;
    return mOpen;
}

void RecordingSerialPort::close() {
    mLine.calls << QStringLiteral("close");
    mOpen = false;
}

bool RecordingSerialPort::write(const QByteArray& bytes) {
    // With farEndGone set, the first write to an open port closes the port. That write and every
    // later one return false until the next open. A write to a port that was closed normally, or
    // never opened, returns true.
    if (mOpen && mLine.farEndGone) {
        mOpen = false;
        mLineFailed = true;
    }
    // A closed port loses what is written to it, like the real one.
    if (!mOpen)
        return !mLineFailed;
    mLine.bytes += bytes;
    mLine.commands << bytes;
    mLine.writeTimes << mClock.milliseconds();
    return true;
}

void RecordingSerialPort::flush() {
    mLine.calls << QStringLiteral("flush");
}
