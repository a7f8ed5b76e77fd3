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
// Qt's HTTP server asks handleRequest() about an upgrade request too and hands the socket to its
// WebSocket server only when the answer is yes, so the upgrade is judged here, on every request
// of a connection, not only on its first.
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

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    static void refuse(const QHttpServerRequest& request, QTcpSocket* socket,
                       QHttpServerResponder::StatusCode status);
    bool hasSession(const QHttpServerRequest& request) const;
    bool admitsUpgrade(const QHttpServerRequest& request, QTcpSocket* socket);
    void answerKey(const QString& key, const QHttpServerRequest& request, QTcpSocket* socket);
    void serve(const QHttpServerRequest& request, QTcpSocket* socket);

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
