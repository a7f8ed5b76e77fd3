#pragma once

#include "device/SettingsMessages.h"
#include "platform/Platform.h"
#include "settings/SettingsStore.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The process-wide state of the panel: the settings file and the serial link. One instance lives
// for the whole run; tests make a fresh one each.
class PanelSession {
public:
    explicit PanelSession(Platform& platform);
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    Platform& platform() const { return mPlatform; }

    // Called with false before a command is written and with true after it: the status line
    // hides its ready label in between.
    void setSysReadyVisibility(std::function<void(bool)> show) { mShowSysReady = std::move(show); }
    // Called with true while the device line is lost (a write failed; commands are dropped until
    // a port opens again) and with false once openSerialPort has opened one.
    void setLineLostNotice(std::function<void(bool)> notice) {
        mLineLostNotice = std::move(notice);
    }

    // (Re)opens serialPort with the fixed line settings on the port at portLocation when one is
    // remembered (portIndex then becomes its index in today's list), else on the port at
    // index portIndex.
    bool openSerialPort();
    // Writes one command, as it stands, to the device; on a lost line it is dropped at once.
    void systemWrite(const QByteArray& command);
    // Asks the port to send everything written so far without delay.
    void flushSerial();

    // Settings file.
    QString settingsFolder;
    QString settingsFile;
    std::unique_ptr<SettingsStore> settings;
    // Made with the store: what the operator is told when the file refuses a step.
    std::unique_ptr<SettingsMessages> settingsMessages;

    // Serial link.
    std::unique_ptr<SerialPort> serialPort;
    int portIndex = 0;
    // The system location of the chosen port; empty when none is remembered.
    QString portLocation;

private:
    void clearLineLost();

    Platform& mPlatform;
    std::function<void(bool)> mShowSysReady;
    std::function<void(bool)> mLineLostNotice;
    bool mLineLost = false;
};
