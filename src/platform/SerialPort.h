#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

// One serial port as the panel uses it: configure, open, write, flush, close.
// The product wraps QSerialPort (QtSerialPort); tests record the bytes in memory.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // The system location of the port (a device path such as /dev/ttyUSB0).
    virtual void setPortName(const QString& systemLocation) = 0;
    virtual bool setBaudRate(qint32 baudRate) = 0;
    virtual bool setParity(QSerialPort::Parity parity) = 0;
    virtual bool setDataBits(QSerialPort::DataBits dataBits) = 0;
    virtual bool setStopBits(QSerialPort::StopBits stopBits) = 0;

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Hands the bytes to the operating system before returning; a port closed by the program
    // loses them silently. False when the line has failed (its far end has gone): the port has
    // then dropped everything it still held and closed itself, and every write until the next
    // open() fails at once, so that a dead line neither piles up bytes nor keeps the panel busy.
    // A healthy line that is merely slow to take the bytes is no failure.
    virtual bool write(const QByteArray& bytes) = 0;
    // A failure found here is reported by the next write.
    virtual void flush() = 0;

    // The platform's code of the last error.
    virtual int errorCode() const = 0;
};
