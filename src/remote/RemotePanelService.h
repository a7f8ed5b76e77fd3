#pragma once

#include "settings/SettingsRows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class Clock;
class RemoteServer;
class SettingsMessages;
class SettingsStore;

// The remote panel as the operator switches it: off by default; when on, served on the chosen
// port to pages that show the access key. The setting, the port and the key's fingerprint are
// kept in the settings file; the key itself is known only in the run that made it.
class RemotePanelService : public QObject {
    Q_OBJECT

public:
    static constexpr int kLowestPort = 1024;
    static constexpr int kHighestPort = 65535;

    RemotePanelService(SettingsStore& settings, SettingsMessages& messages, Clock& clock,
                       QObject* parent = nullptr);
    ~RemotePanelService() override;

    RemoteServer& server() const { return *mServer; }
    const RemotePanelRow& setting() const { return mSetting; }
    bool isServing() const { return mServing; }
    // Why the panel is not served although it is switched on; empty otherwise.
    QString problem() const { return mProblem; }
    // The access key, once made in this run; empty before.
    QString key() const { return mKey; }
    // The address to open for each of the machine's reachable addresses; none without a key.
    QList<QUrl> pageAddresses() const;

    // Serves the panel when the settings file says so: once the start-up sequence has ended.
    void start();
    // Switched on, with a new key when there is none; false, with the problem, when the port
    // cannot be had (the setting is kept off then).
    bool setEnabled(bool on);
    // A port from 1024 to 65535; false for any other, or when serving on it fails.
    bool setPort(int port);
    // A new key: every page that has the old one is dropped.
    void newAccessKey();

signals:
    void changed();

private:
    bool serve();
    void store();

    SettingsStore& mSettings;
    SettingsMessages& mMessages;
    RemoteServer* mServer;
    RemotePanelRow mSetting;
    QString mKey;
    QString mProblem;
    bool mServing = false;
};
