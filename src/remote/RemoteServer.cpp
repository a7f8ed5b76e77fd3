#include "remote/RemoteServer.h"

#include <QLoggingCategory>
#include <QSslServer>
#include <QTcpServer>
#include <QWebSocket>
#include <cstring>

namespace {
QLoggingCategory::CategoryFilter gEarlierFilter = nullptr;

// Qt's HTTP server logs each request with its address when its categories are switched on (by
// QT_LOGGING_RULES, say), and the first request of a page carries the access key. Those
// categories stay off below warnings whatever the rules say.
void keepRequestsOutOfTheLog(QLoggingCategory* category) {
    if (gEarlierFilter)
        gEarlierFilter(category);
    if (std::strncmp(category->categoryName(), "qt.httpserver", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}
} // namespace

RemoteServer::RemoteServer(Clock& clock, QObject* parent)
    : QObject(parent), mGate(new RemoteGate(clock, this)) {
    static const bool filtered = [] {
        gEarlierFilter = QLoggingCategory::installFilter(keepRequestsOutOfTheLog);
        return true;
    }();
    Q_UNUSED(filtered);
    mGate->setRoomForLive(
        [this](int upgrading) { return clientCount() + upgrading < kMaxClients; });
    connect(mGate, &RemoteGate::newWebSocketConnection, this, &RemoteServer::takeNewClients);
}

bool RemoteServer::listen(quint16 port) {
    close();
    // Qt's HTTP server takes whatever listener it is bound to; a QSslServer hands it only
    // connections whose TLS handshake is done.
    QTcpServer* listener = nullptr;
    if (mSecure) {
        auto* secure = new QSslServer(this);
        secure->setSslConfiguration(mTls);
        listener = secure;
    } else {
        listener = new QTcpServer(this);
    }
    if (!listener->listen(QHostAddress::Any, port)) {
        mErrorString = listener->errorString();
        delete listener;
        return false;
    }
    mErrorString.clear();
    mListener = listener;
    mGate->setSecure(mSecure);
    mGate->bind(listener);
    return true;
}

quint16 RemoteServer::port() const {
    return mListener ? mListener->serverPort() : 0;
}

void RemoteServer::close() {
    closeClients();
    mGate->abortConnections();
    if (!mListener)
        return;
    mListener->close();
    mListener->deleteLater();
    mListener = nullptr;
}

void RemoteServer::setFingerprints(const QByteArray& key, const QByteArray& session) {
    mGate->setFingerprints(key, session);
}

void RemoteServer::useCertificate(const QSslCertificate& certificate, const QSslKey& key) {
    mSecure = !certificate.isNull();
    mTls = QSslConfiguration::defaultConfiguration();
    mTls.setLocalCertificate(certificate);
    mTls.setPrivateKey(key);
    // Pages are not asked for certificates of their own.
    mTls.setPeerVerifyMode(QSslSocket::VerifyNone);
}

void RemoteServer::setPages(const QMap<QString, Page>& pages) {
    mGate->setPages(pages);
}

void RemoteServer::send(int client, const QByteArray& text) {
    QWebSocket* socket = mClients.value(client);
    if (!socket)
        return;
    // A page that stopped reading would make the panel hold ever more for it; it goes, and a
    // page that is still alive reconnects and gets the whole state afresh.
    if (socket->bytesToWrite() > mMaxUnsentBytes) {
        socket->abort();
        return;
    }
    socket->sendTextMessage(QString::fromUtf8(text));
}

void RemoteServer::broadcast(const QByteArray& text) {
    const QList<int> clients = mClients.keys();
    for (int client : clients)
        send(client, text);
}

void RemoteServer::dropEveryone() {
    mGate->abortUpgrades();
    closeClients();
}

void RemoteServer::takeNewClients() {
    while (mGate->hasPendingWebSocketConnections()) {
        QWebSocket* socket = mGate->nextPendingWebSocketConnection().release();
        socket->setParent(this);
        mGate->upgraded(socket->peerAddress(), socket->peerPort());
        socket->setMaxAllowedIncomingFrameSize(kMaxIncomingMessage);
        socket->setMaxAllowedIncomingMessageSize(kMaxIncomingMessage);
        const int client = ++mLastClient;
        mClients.insert(client, socket);
        connect(
            socket, &QWebSocket::textMessageReceived, this,
            [this, client](const QString& text) { emit messageReceived(client, text.toUtf8()); });
        connect(socket, &QWebSocket::disconnected, this, [this, client] { clientGone(client); });
        emit clientJoined(client);
    }
}

void RemoteServer::clientGone(int client) {
    QWebSocket* socket = mClients.take(client);
    if (!socket)
        return;
    socket->deleteLater();
    emit clientLeft(client);
}

void RemoteServer::closeClients() {
    const QList<int> clients = mClients.keys();
    for (int client : clients) {
        if (QWebSocket* socket = mClients.value(client))
            socket->abort();
        // An abort on a socket already closing says nothing more: make sure it is gone.
        clientGone(client);
    }
}
