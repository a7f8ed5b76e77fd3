#include "remote/RemoteGate.h"

#include "remote/AccessKey.h"

#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QUrlQuery>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QHttpHeaders>
#include <QHttpServerWebSocketUpgradeResponse>
#endif

namespace {

using StatusCode = QHttpServerResponder::StatusCode;
using Headers = QList<std::pair<QByteArray, QByteArray>>;

// Said on every answer: nothing the panel serves is to be kept by a cache or guessed at by a
// browser.
const std::pair<QByteArray, QByteArray> kNoStore{"Cache-Control", "no-store"};
const std::pair<QByteArray, QByteArray> kNoSniff{"X-Content-Type-Options", "nosniff"};

bool isWebSocketUpgrade(const QHttpServerRequest& request) {
    return request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0 &&
           request.value("connection").toLower().contains("upgrade");
}

// One answer with its length. Qt 6.8 writes the header names in lower case, as HTTP allows.
void send(QHttpServerResponder& responder, StatusCode status, const Headers& headers,
          const QByteArray& body = {}) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    responder.write(body, QHttpHeaders::fromListOfPairs(headers), status);
#else
    responder.writeStatusLine(status);
    for (const auto& [name, value] : headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeBody(body);
#endif
}

// No body and no reason: a guesser learns nothing from being turned away.
void refuse(QHttpServerResponder& responder, StatusCode status) {
    send(responder, status, {kNoStore, kNoSniff});
}

} // namespace

RemoteGate::RemoteGate(Clock& clock, QObject* parent)
    : QAbstractHttpServer(parent), mThrottle(clock) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    addWebSocketUpgradeVerifier(this, [this](const QHttpServerRequest& request) {
        QTcpSocket* socket = admitsUpgrade(request) ? socketOf(request) : nullptr;
        if (!socket)
            // Qt then calls missingHandler(), which says why, and closes the connection.
            return QHttpServerWebSocketUpgradeResponse::passToNext();
        holdUpgrading(socket);
        return QHttpServerWebSocketUpgradeResponse::accept();
    });
#endif
}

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

void RemoteGate::abortConnections() {
    abortUpgrades();
    // Qt keeps each connection's socket below the server: under the listener up to Qt 6.4,
    // under the connection's handler from Qt 6.8 on. Either way they are our descendants.
    const auto sockets = findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets)
        socket->abort();
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

bool RemoteGate::handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) {
    answer(request, responder);
    return true;
}

void RemoteGate::missingHandler(const QHttpServerRequest& request,
                                QHttpServerResponder& responder) {
    // Only a refused upgrade comes here. Qt closes the connection after it and drops the socket
    // before its event loop would have sent the answer, so the answer goes out at once.
    refuse(responder, mRefusal);
    if (QTcpSocket* socket = socketOf(request))
        socket->flush();
}

QTcpSocket* RemoteGate::socketOf(const QHttpServerRequest& request) const {
    // Until it upgrades, a connection is the HTTP server's: its socket is one of our children.
    const auto sockets = findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets)
        if (socket->peerPort() == request.remotePort() &&
            socket->peerAddress() == request.remoteAddress() &&
            socket->state() == QAbstractSocket::ConnectedState)
            return socket;
    return nullptr;
}

#else

bool RemoteGate::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    if (isWebSocketUpgrade(request)) {
        if (!admitsUpgrade(request))
            return false;
        holdUpgrading(socket);
        return true;
    }
    auto responder = makeResponder(request, socket);
    answer(request, responder);
    return true;
}

void RemoteGate::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Only a refused upgrade comes here; Qt closes the connection after it.
    auto responder = makeResponder(request, socket);
    refuse(responder, mRefusal);
}

#endif

void RemoteGate::answer(const QHttpServerRequest& request, QHttpServerResponder& responder) {
    const QUrlQuery query(request.url());
    if (query.hasQueryItem(QStringLiteral("key")))
        answerKey(query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded), request,
                  responder);
    else if (hasSession(request))
        serve(request, responder);
    else
        refuse(responder, StatusCode::Unauthorized);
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

bool RemoteGate::admitsUpgrade(const QHttpServerRequest& request) {
    mRefusal = StatusCode::Unauthorized;
    // A page from anywhere else could open a socket with the venue browser's cookie: the
    // browser always names the page's origin, which must be this very server.
    const QByteArray ownOrigin =
        (mSecure ? QByteArray("https://") : QByteArray("http://")) + request.value("host");
    if (!isWebSocketUpgrade(request) || request.url().path() != QLatin1String(kLivePath) ||
        !hasSession(request) || request.value("origin") != ownOrigin)
        return false;
    if (mHasRoom && !mHasRoom(upgradingCount())) {
        mRefusal = StatusCode::ServiceUnavailable;
        return false;
    }
    return true;
}

void RemoteGate::holdUpgrading(QTcpSocket* socket) {
    // The live link carries small messages one after another; none may wait for the page to
    // acknowledge the one before (Nagle's algorithm), which a phone on Wi-Fi does late.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    mUpgrading.append(socket);
}

void RemoteGate::answerKey(const QString& key, const QHttpServerRequest& request,
                           QHttpServerResponder& responder) {
    const QHostAddress peer = request.remoteAddress();
    if (mThrottle.isHeldBack(peer)) {
        refuse(responder, StatusCode::Unauthorized);
        return;
    }
    if (!AccessKey::matches(key, mKeyFingerprint)) {
        mThrottle.recordWrongKey(peer);
        refuse(responder, StatusCode::Unauthorized);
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
    send(responder, StatusCode::SeeOther,
         {{"Location", "/"}, {"Set-Cookie", cookie}, kNoStore, kNoSniff});
}

void RemoteGate::serve(const QHttpServerRequest& request, QHttpServerResponder& responder) {
    const auto page = mPages.constFind(request.url().path());
    if (page == mPages.cend()) {
        refuse(responder, StatusCode::NotFound);
        return;
    }
    send(responder, StatusCode::Ok, {{"Content-Type", page->contentType}, kNoStore, kNoSniff},
         page->body);
}
