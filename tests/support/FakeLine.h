#pragma once

#include "platform/Clock.h"
#include "platform/SerialPort.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The far end of a recorded serial line: every byte written, in order, with the clock time of
// each write. Survives the port objects that write to it.
struct FakeLine {
    QByteArray bytes;
    QList<QByteArray> commands;
    QList<qint64> writeTimes;
    QStringList calls; // configuration, open and close calls, in order

    // How the next open behaves.
    bool openSucceeds = true;
    int openErrorCode = 2;
    // The far end has gone: the next write fails, and the port lets the line go as the real one
    // does.
    bool farEndGone = false;

    void clear() {
        bytes.clear();
        commands.clear();
        writeTimes.clear();
        calls.clear();
    }
};

// A serial port that records into a FakeLine instead of reaching a device.
class RecordingSerialPort final : public SerialPort {
public:
    RecordingSerialPort(FakeLine& line, const Clock& clock) : mLine(line), mClock(clock) {}

    void setPortName(const QString& systemLocation) override;
    bool setBaudRate(qint32 baudRate) override;
    bool setParity(QSerialPort::Parity parity) override;
    bool setDataBits(QSerialPort::DataBits dataBits) override;
    bool setStopBits(QSerialPort::StopBits stopBits) override;
    bool open() override;
    void close() override;
    bool isOpen() const override { return mOpen; }
    bool write(const QByteArray& bytes) override;
    void flush() override;
    int errorCode() const override { return mErrorCode; }

    QString portName() const { return mPortName; }

private:
    FakeLine& mLine;
    const Clock& mClock;
    QString mPortName;
    bool mOpen = false;
    bool mLineFailed = false;
    int mErrorCode = 0;
};
