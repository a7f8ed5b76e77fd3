#pragma once

#include "remote/RemoteGate.h"

#include <QHash>
#include <QObject>
#include <QSslConfiguration>

class Clock;
class QTcpServer;
class QWebSocket;

// The remote panel's server: the pages for the venue's phones and tablets and their live
// WebSocket connections, with the gate that keeps everyone else out. It knows nothing of the
// panel itself; the bridge above it speaks through clients' numbers and message texts.
class RemoteServer : public QObject {
    Q_OBJECT

public:
    using Page = RemoteGate::Page;

    static constexpr int kMaxClients = 32;
    static constexpr quint64 kMaxIncomingMessage = 4 * 1024;
    static constexpr qint64 kMaxUnsentBytes = 256 * 1024;

    RemoteServer(Clock& clock, QObject* parent = nullptr);

    // Listens on every address, over https when a certificate is in use; port 0 picks a free one
    // (see port()).
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const { return mErrorString; }
    void close();

    // The access key's fingerprint and its session token's (AccessKey::sessionToken).
    void setFingerprints(const QByteArray& key, const QByteArray& session);
    // The operator's certificate and key for https from the next listen() on; a null
    // certificate goes back to plain HTTP.
    void useCertificate(const QSslCertificate& certificate, const QSslKey& key);
    void setPages(const QMap<QString, Page>& pages);
    // How much a page may leave unread before it is dropped as stuck.
    void setMaxUnsentBytes(qint64 bytes) { mMaxUnsentBytes = bytes; }

    void send(int client, const QByteArray& text);
    void broadcast(const QByteArray& text);
    int clientCount() const { return int(mClients.size()); }
    // Closes every connection; with new fingerprints set before, the pages must show the new key.
    void dropEveryone();

signals:
    void clientJoined(int client);
    void clientLeft(int client);
    void messageReceived(int client, const QByteArray& text);

private:
    void takeNewClients();
    void clientGone(int client);
    void closeClients();

    RemoteGate* mGate;
    QTcpServer* mListener = nullptr;
    QSslConfiguration mTls;
    bool mSecure = false;
    QString mErrorString;
    QHash<int, QWebSocket*> mClients;
    int mLastClient = 0;
    qint64 mMaxUnsentBytes = kMaxUnsentBytes;
};
