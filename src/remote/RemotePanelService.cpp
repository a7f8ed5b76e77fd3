/*
 * Keeps the operator's remote-panel setting, the server and the access key in step. Each public
 * change edits mSetting. It then serves or closes through serve and listen, which keep mServing
 * and mProblem current. Next, store writes the setting and shows its outcome through
 * SettingsMessages, and changed is emitted. The constructor gives the server the stored
 * fingerprints and the bundled pages but does not listen: start does that. mKey is set only by
 * newAccessKey, so pageAddresses stays empty until it has run.
 */
#include "remote/RemotePanelService.h"

#include "device/SettingsMessages.h"
#include "platform/Clock.h"
#include "remote/AccessKey.h"
#include "remote/CertificateFiles.h"
#include "remote/PageAddress.h"
#include "remote/RemotePages.h"
#include "remote/RemoteServer.h"
#include "settings/SettingsStore.h"

RemotePanelService::RemotePanelService(SettingsStore& settings, SettingsMessages& messages,
                                       Clock& clock, QObject* parent)
    : QObject(parent), mSettings(settings), mMessages(messages), mClock(clock),
      mServer(new RemoteServer(clock, this)), mSetting(settings.remotePanel()) {
    // The stored fingerprints reach the server before any listen, although mKey stays empty until
    // newAccessKey runs.
    mServer->setFingerprints(mSetting.keyFingerprint, mSetting.sessionFingerprint);
    mServer->setPages(RemotePages::bundled());
}

RemotePanelService::~RemotePanelService() = default;

QList<QUrl> RemotePanelService::pageAddresses() const {
    QList<QUrl> addresses;
    // Without a key made in this run there is nothing to show, even while the panel is served.
    if (mKey.isEmpty())
        return addresses;
    for (const QHostAddress& host : PageAddress::reachable())
        addresses << PageAddress::of(host, static_cast<quint16>(mSetting.port), mKey, isSecure());
    return addresses;
}

void RemotePanelService::start() {
    if (mSetting.enabled)
        serve();
    emit changed();
}

bool RemotePanelService::setEnabled(bool on) {
    // Returns early only when both the setting and the server already match; a panel switched on
    // but not served (say after a failed start) goes on and tries again.
    if (on == mSetting.enabled && on == mServing)
        return true;
    mSetting.enabled = on;
    bool served = true;
    if (on) {
        // A new key is made only when no fingerprint is stored; with one already stored, the
        // fingerprints stay and mKey may remain empty.
        if (mSetting.keyFingerprint.isEmpty())
            newAccessKey();
        served = serve();
        // A panel that cannot be served is not left switched on for the next start either.
        if (!served)
            mSetting.enabled = false;
    } else {
        mServer->close();
        mServing = false;
        // mProblem describes only a panel that is switched on, so it is cleared when the panel is
        // switched off.
        mProblem.clear();
    }
    store();
    emit changed();
    return served;
}

bool RemotePanelService::setPort(int port) {
    // Ports out of range are refused before anything changes, e.g. 80 or 70000.
    if (port < kLowestPort || port > kHighestPort)
        return false;
    if (port == mSetting.port)
        return true;
    const int earlier = mSetting.port;
    mSetting.port = port;
    // When the panel is switched off, the new port is only stored; it is tried at the next serve.
    if (mSetting.enabled && !serve()) {
        // The earlier port was working: keep it.
        mSetting.port = earlier;
        // The second serve overwrites mProblem, so the failure on the new port is kept and put
        // back afterwards.
        const QString why = mProblem;
        serve();
        mProblem = why;
        emit changed();
        return false;
    }
    store();
    emit changed();
    return true;
}

void RemotePanelService::newAccessKey() {
    mKey = AccessKey::make();
    mSetting.keyFingerprint = AccessKey::fingerprint(mKey);
    mSetting.sessionFingerprint = AccessKey::fingerprint(AccessKey::sessionToken(mKey));
    mServer->setFingerprints(mSetting.keyFingerprint, mSetting.sessionFingerprint);
    // The fingerprints are set before the drop, so any page that reconnects is checked against the
    // new key.
    mServer->dropEveryone();
    store();
    emit changed();
}

QString RemotePanelService::useHttps(const QString& certificateFile, const QString& keyFile) {
    const CertificateFiles::Loaded loaded =
        CertificateFiles::load(certificateFile, keyFile, mClock.utcNow());
    if (!loaded.problem.isEmpty())
        return loaded.problem;
    mSetting.certificateFile = certificateFile;
    mSetting.privateKeyFile = keyFile;
    mCertificate = loaded.certificate;
    mServer->useCertificate(loaded.certificate, loaded.key);
    // listen rather than serve, because the files have just been loaded and handed to the server.
    if (mSetting.enabled)
        listen();
    store();
    emit changed();
    return {};
}

void RemotePanelService::usePlainHttp() {
    // Nothing is stored or emitted when the panel already uses plain HTTP.
    if (!isSecure())
        return;
    mSetting.certificateFile.clear();
    mSetting.privateKeyFile.clear();
    mCertificate = QSslCertificate();
    mServer->useCertificate(QSslCertificate(), QSslKey());
    if (mSetting.enabled)
        listen();
    store();
    emit changed();
}

bool RemotePanelService::serve() {
    // The files are loaded again on each serve, so a certificate that has since expired stops the
    // panel here.
    if (isSecure()) {
        // The files may have changed, or the certificate run out, since they were chosen.
        const CertificateFiles::Loaded loaded = CertificateFiles::load(
            mSetting.certificateFile, mSetting.privateKeyFile, mClock.utcNow());
        if (!loaded.problem.isEmpty()) {
            // Never plain HTTP in its place: the operator chose not to show the key in clear.
            mServer->close();
            mServing = false;
            mProblem = QStringLiteral("The remote panel is not served: %1").arg(loaded.problem);
            return false;
        }
        mCertificate = loaded.certificate;
        mServer->useCertificate(loaded.certificate, loaded.key);
    }
    return listen();
}

bool RemotePanelService::listen() {
    // RemoteServer::listen closes any earlier listener and its clients first, so each call starts
    // from nothing.
    mServing = mServer->listen(static_cast<quint16>(mSetting.port));
    mProblem = mServing ? QString()
                        : QStringLiteral("The remote panel cannot be served on port %1: %2")
                              .arg(mSetting.port)
                              .arg(mServer->errorString());
    return mServing;
}

void RemotePanelService::store() {
    // Whatever storeRemotePanel returns is passed to SettingsMessages to show.
    mMessages.show(mSettings.storeRemotePanel(mSetting));
}
