#pragma once

#include "settings/SettingsRows.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class Clock;
class RemoteServer;
class SettingsMessages;
class SettingsStore;

// The remote panel as the operator switches it: off by default; when on, served on the chosen
// port to pages that show the access key, over plain HTTP or over https with the operator's own
// certificate. The setting, the port, the paths of the certificate's files and the fingerprints
// of the key and of its session token are kept in the settings file; the key itself is known
// only in the run that made it.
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
    // cannot be had or the chosen certificate's files cannot be used (the setting is kept off
    // then).
    bool setEnabled(bool on);
    // A port from 1024 to 65535; false for any other, or when serving on it fails.
    bool setPort(int port);
    // A new key, and with it a new session token: every page that has the old ones is dropped.
    void newAccessKey();

    // Whether the panel is to be served over https.
    bool isSecure() const { return !mSetting.certificateFile.isEmpty(); }
    // The certificate in use; null until one has been loaded.
    const QSslCertificate& certificate() const { return mCertificate; }
    // Serves over https with the certificate and private key in these PEM files. They are
    // checked first: when they cannot be used, the one sentence that says why, and nothing
    // changes; empty when they are in use.
    [[nodiscard]] QString useHttps(const QString& certificateFile, const QString& keyFile);
    void usePlainHttp();

signals:
    void changed();

private:
    bool serve();
    bool listen();
    void store();

    SettingsStore& mSettings;
    SettingsMessages& mMessages;
    Clock& mClock;
    RemoteServer* mServer;
    RemotePanelRow mSetting;
    QString mKey;
    QSslCertificate mCertificate;
    QString mProblem;
    bool mServing = false;
};
