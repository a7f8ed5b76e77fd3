/*
 * Wraps one QSerialPort behind SerialPort and passes settings straight through. Writes are flushed
 * and waited on briefly, and a resource or write error drops the pending output, closes the port
 * and marks the line failed.
 */
#pragma once

#include "platform/SerialPort.h"

#include <QSerialPort>

class QtSerialPort final : public SerialPort {
public:
    QtSerialPort();

    void setPortName(const QString& systemLocation) override;
    bool setBaudRate(qint32 baudRate) override;
    bool setParity(QSerialPort::Parity parity) override;
    bool setDataBits(QSerialPort::DataBits dataBits) override;
    bool setStopBits(QSerialPort::StopBits stopBits) override;

    bool open() override;
    void close() override;
    bool isOpen() const override;

    bool write(const QByteArray& bytes) override;
    void flush() override;

    int errorCode() const override;

    // What the port still holds for a line that has not taken it yet.
    qint64 bytesToWrite() const { return mPort.bytesToWrite(); }

private:
    bool dropIfLineFailed();

    QSerialPort mPort;
    // Set by dropIfLineFailed and cleared by open(), so a write to a closed port fails only when a
    // failed line closed it.
    bool mLineFailed = false;
};
