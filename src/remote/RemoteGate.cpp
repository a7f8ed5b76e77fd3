#include "remote/RemoteGate.h"

#include "remote/AccessKey.h"

#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

using StatusCode = QHttpServerResponder::StatusCode;

// Said on every answer: nothing the panel serves is to be kept by a cache or guessed at by a
// browser.
const std::pair<QByteArray, QByteArray> kNoStore{"Cache-Control", "no-store"};
const std::pair<QByteArray, QByteArray> kNoSniff{"X-Content-Type-Options", "nosniff"};

bool isWebSocketUpgrade(const QHttpServerRequest& request) {
    return request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0 &&
           request.value("connection").toLower().contains("upgrade");
}

} // namespace

RemoteGate::RemoteGate(Clock& clock, QObject* parent)
    : QAbstractHttpServer(parent), mThrottle(clock) {}

int RemoteGate::upgradingCount() {
    mUpgrading.removeIf([](const QPointer<QTcpSocket>& socket) {
        return !socket || socket->state() != QAbstractSocket::ConnectedState;
    });
    return int(mUpgrading.size());
}

void RemoteGate::upgraded(const QHostAddress& peer, quint16 peerPort) {
    mUpgrading.removeIf([&](const QPointer<QTcpSocket>& socket) {
        return !socket || (socket->peerPort() == peerPort && socket->peerAddress() == peer);
    });
}

void RemoteGate::abortUpgrades() {
    const auto upgrading = mUpgrading;
    mUpgrading.clear();
    for (const QPointer<QTcpSocket>& socket : upgrading)
        if (socket)
            socket->abort();
}

bool RemoteGate::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    if (isWebSocketUpgrade(request))
        return admitsUpgrade(request, socket);

    const QUrlQuery query(request.url());
    if (query.hasQueryItem(QStringLiteral("key")))
        answerKey(query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded), request, socket);
    else if (hasSession(request))
        serve(request, socket);
    else
        refuse(request, socket, StatusCode::Unauthorized);
    return true;
}

void RemoteGate::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Only a refused upgrade comes here; Qt closes the connection after it.
    refuse(request, socket, mRefusal);
}

void RemoteGate::refuse(const QHttpServerRequest& request, QTcpSocket* socket, StatusCode status) {
    // No body and no reason: a guesser learns nothing from being turned away.
    auto responder = makeResponder(request, socket);
    responder.write({kNoStore, kNoSniff}, status);
}

bool RemoteGate::hasSession(const QHttpServerRequest& request) const {
    const QByteArray prefix = QByteArray(kSessionCookie) + '=';
    for (const QByteArray& cookie : request.value("cookie").split(';')) {
        const QByteArray trimmed = cookie.trimmed();
        if (trimmed.startsWith(prefix) &&
            AccessKey::matches(QString::fromLatin1(trimmed.mid(prefix.size())),
                               mSessionFingerprint))
            return true;
    }
    return false;
}

bool RemoteGate::admitsUpgrade(const QHttpServerRequest& request, QTcpSocket* socket) {
    mRefusal = StatusCode::Unauthorized;
    // A page from anywhere else could open a socket with the venue browser's cookie: the
    // browser always names the page's origin, which must be this very server.
    const QByteArray ownOrigin =
        (mSecure ? QByteArray("https://") : QByteArray("http://")) + request.value("host");
    if (request.url().path() != QLatin1String(kLivePath) || !hasSession(request) ||
        request.value("origin") != ownOrigin)
        return false;
    if (mHasRoom && !mHasRoom(upgradingCount())) {
        mRefusal = StatusCode::ServiceUnavailable;
        return false;
    }
    // The live link carries small messages one after another; none may wait for the page to
    // acknowledge the one before (Nagle's algorithm), which a phone on Wi-Fi does late.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    mUpgrading.append(socket);
    return true;
}

void RemoteGate::answerKey(const QString& key, const QHttpServerRequest& request,
                           QTcpSocket* socket) {
    const QHostAddress peer = socket->peerAddress();
    if (mThrottle.isHeldBack(peer)) {
        refuse(request, socket, StatusCode::Unauthorized);
        return;
    }
    if (!AccessKey::matches(key, mKeyFingerprint)) {
        mThrottle.recordWrongKey(peer);
        refuse(request, socket, StatusCode::Unauthorized);
        return;
    }
    mThrottle.forgive(peer);
    // The key leaves the address bar at once: the page is reached again by its cookie alone.
    const QString token = AccessKey::sessionToken(key);
    // A file from before session fingerprints were kept has none yet: the key's token is it.
    if (mSessionFingerprint.isEmpty())
        mSessionFingerprint = AccessKey::fingerprint(token);
    QByteArray cookie =
        QByteArray(kSessionCookie) + '=' + token.toLatin1() + "; HttpOnly; SameSite=Strict; Path=/";
    if (mSecure)
        cookie += "; Secure";
    auto responder = makeResponder(request, socket);
    responder.write({{"Location", "/"}, {"Set-Cookie", cookie}, kNoStore, kNoSniff},
                    StatusCode::SeeOther);
}

void RemoteGate::serve(const QHttpServerRequest& request, QTcpSocket* socket) {
    auto responder = makeResponder(request, socket);
    const auto page = mPages.constFind(request.url().path());
    if (page == mPages.cend()) {
        responder.write({kNoStore, kNoSniff}, StatusCode::NotFound);
        return;
    }
    responder.write(page->body, {{"Content-Type", page->contentType}, kNoStore, kNoSniff});
}
