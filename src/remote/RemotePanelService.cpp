#include "remote/RemotePanelService.h"

#include "device/SettingsMessages.h"
#include "remote/AccessKey.h"
#include "remote/PageAddress.h"
#include "remote/RemotePages.h"
#include "remote/RemoteServer.h"
#include "settings/SettingsStore.h"

RemotePanelService::RemotePanelService(SettingsStore& settings, SettingsMessages& messages,
                                       Clock& clock, QObject* parent)
    : QObject(parent), mSettings(settings), mMessages(messages),
      mServer(new RemoteServer(clock, this)), mSetting(settings.remotePanel()) {
    mServer->setKeyFingerprint(mSetting.keyFingerprint);
    mServer->setPages(RemotePages::bundled());
}

RemotePanelService::~RemotePanelService() = default;

QList<QUrl> RemotePanelService::pageAddresses() const {
    QList<QUrl> addresses;
    if (mKey.isEmpty())
        return addresses;
    for (const QHostAddress& host : PageAddress::reachable())
        addresses << PageAddress::of(host, static_cast<quint16>(mSetting.port), mKey, false);
    return addresses;
}

void RemotePanelService::start() {
    if (mSetting.enabled)
        serve();
    emit changed();
}

bool RemotePanelService::setEnabled(bool on) {
    if (on == mSetting.enabled && on == mServing)
        return true;
    mSetting.enabled = on;
    bool served = true;
    if (on) {
        if (mSetting.keyFingerprint.isEmpty())
            newAccessKey();
        served = serve();
        // A panel that cannot be served is not left switched on for the next start either.
        if (!served)
            mSetting.enabled = false;
    } else {
        mServer->close();
        mServing = false;
        mProblem.clear();
    }
    store();
    emit changed();
    return served;
}

bool RemotePanelService::setPort(int port) {
    if (port < kLowestPort || port > kHighestPort)
        return false;
    if (port == mSetting.port)
        return true;
    const int earlier = mSetting.port;
    mSetting.port = port;
    if (mSetting.enabled && !serve()) {
        // The earlier port was working: keep it.
        mSetting.port = earlier;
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
    mServer->setKeyFingerprint(mSetting.keyFingerprint);
    mServer->dropEveryone();
    store();
    emit changed();
}

bool RemotePanelService::serve() {
    mServing = mServer->listen(static_cast<quint16>(mSetting.port));
    mProblem = mServing ? QString()
                        : QStringLiteral("The remote panel cannot be served on port %1: %2")
                              .arg(mSetting.port)
                              .arg(mServer->errorString());
    return mServing;
}

void RemotePanelService::store() {
    mMessages.show(mSettings.storeRemotePanel(mSetting));
}
