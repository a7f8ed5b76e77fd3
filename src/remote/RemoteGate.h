#pragma once

#include "remote/WrongKeyThrottle.h"

#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QList>
#include <QMap>
#include <QPointer>
#include <functional>
#include <utility>

class Clock;
class QTcpSocket;

// The remote panel's door: it answers every HTTP request and decides which live connections
// may become WebSockets. A page gets in by showing the access key once, and from then on by its
// session cookie; anyone else gets a bare 401 that tells nothing about why. Both are known here
// only by their fingerprints, so a cookie outlives a restart and dies with its key.
//
// Every upgrade request is judged here, on every request of a connection, not only on its first:
// Qt's HTTP server hands the socket to its WebSocket server only when the gate says yes. Up to
// Qt 6.4 it asks handleRequest() with the socket; from Qt 6.8 on it asks an upgrade verifier and
// gives handleRequest() a responder instead. Qt 6.5 to 6.7 asked handleRequest() without the
// socket, which the gate needs to hold the live connections it let through.
class RemoteGate final : public QAbstractHttpServer {
    Q_OBJECT

public:
    struct Page {
        QByteArray body;
        QByteArray contentType;
    };

    static constexpr char kSessionCookie[] = "tavrel-session";
    static constexpr char kLivePath[] = "/live";

    RemoteGate(Clock& clock, QObject* parent = nullptr);

    // The access key's fingerprint and that of the session token that goes with it.
    void setFingerprints(const QByteArray& key, const QByteArray& session) {
        mKeyFingerprint = key;
        mSessionFingerprint = session;
    }
    // Whether pages reach it over https: their origin says so, and their cookie must never
    // travel without it.
    void setSecure(bool secure) { mSecure = secure; }
    void setPages(const QMap<QString, Page>& pages) { mPages = pages; }
    // Whether one more live connection fits, given those already let through.
    void setRoomForLive(std::function<bool(int upgrading)> hasRoom) {
        mHasRoom = std::move(hasRoom);
    }

    // Live connections let through whose WebSocket handshake is not yet done.
    int upgradingCount();
    // The handshake on this connection is done: it is a client now.
    void upgraded(const QHostAddress& peer, quint16 peerPort);
    void abortUpgrades();
    // Ends every connection the HTTP server holds, kept-alive ones included.
    void abortConnections();

protected:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) override;
    void missingHandler(const QHttpServerRequest& request,
                        QHttpServerResponder& responder) override;
#elif QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;
#else
#error "The remote panel needs Qt HTTP Server 6.4, or 6.8 and later"
#endif

private:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QTcpSocket* socketOf(const QHttpServerRequest& request) const;
#endif
    void answer(const QHttpServerRequest& request, QHttpServerResponder& responder);
    bool hasSession(const QHttpServerRequest& request) const;
    bool admitsUpgrade(const QHttpServerRequest& request);
    void holdUpgrading(QTcpSocket* socket);
    void answerKey(const QString& key, const QHttpServerRequest& request,
                   QHttpServerResponder& responder);
    void serve(const QHttpServerRequest& request, QHttpServerResponder& responder);

    QByteArray mKeyFingerprint;
    QByteArray mSessionFingerprint;
    bool mSecure = false;
    QMap<QString, Page> mPages;
    WrongKeyThrottle mThrottle;
    std::function<bool(int)> mHasRoom;
    QList<QPointer<QTcpSocket>> mUpgrading;
    // Why the last upgrade was turned away, for missingHandler(), which Qt calls right after.
    QHttpServerResponder::StatusCode mRefusal = QHttpServerResponder::StatusCode::Unauthorized;
};
