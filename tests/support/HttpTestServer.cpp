/*
 * Serves scripted HTTP replies on the loopback address. The constructor picks a plain or a TLS
 * server. For https it also makes the process's default TLS configuration trust the server's
 * certificate, and the destructor restores the saved default. Each accepted socket gets a
 * Connection entry. readRequest gathers bytes until the blank line that ends the headers, records
 * the path and passes it to answer, which writes whatever the route's kind asks for. Trickled and
 * endless bodies carry on from a timer and from bytesWritten. forget drops a socket's entry and
 * deletes the socket later.
 */
#include "HttpTestServer.h"

#include "TestCertificate.h"

#include <QHostAddress>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

HttpTestServer::HttpTestServer(Scheme scheme) : mScheme(scheme) {
    if (scheme == Scheme::Https) {
        const TestCertificate certificate;
        QSslConfiguration serving = QSslConfiguration::defaultConfiguration();
        serving.setLocalCertificate(certificate.certificate());
        serving.setPrivateKey(certificate.key());
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(serving);
        mServer = std::move(server);

        // The default is saved before it is replaced, so that the destructor can put back what was
        // there.
        mDefaultTlsBefore = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = mDefaultTlsBefore;
        trusting.addCaCertificate(certificate.certificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    } else {
        mServer = std::make_unique<QTcpServer>();
    }
    // An https connection is pending only once its handshake is over.
    connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpTestServer::accept);
    // Port 0 lets the system choose a free port, and baseUrl reads it back from serverPort. If
    // listening fails, the process ends instead of running tests against no server.
    if (!mServer->listen(QHostAddress::LocalHost, 0))
        qFatal("HttpTestServer: cannot listen on 127.0.0.1: %s",
               qPrintable(mServer->errorString()));
}

HttpTestServer::~HttpTestServer() {
    // Aborts every connection first. Only an https server replaced the TLS default, so only an
    // https server restores it.
    stop();
    if (mScheme == Scheme::Https)
        QSslConfiguration::setDefaultConfiguration(mDefaultTlsBefore);
}

QString HttpTestServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(mScheme == Scheme::Https ? "https" : "http")
        .arg(mServer->serverPort());
}

QUrl HttpTestServer::url(const QString& path) const {
    return QUrl(baseUrl() + path);
}

void HttpTestServer::serve(const QString& path, const QByteArray& body, int status) {
    // Routes are keyed by the exact request target, query included. A later call for the same path
    // replaces the earlier route.
    mRoutes.insert(path, {Kind::Body, body, status, {}, {}});
}

void HttpTestServer::redirect(const QString& path, const QString& location) {
    mRoutes.insert(path, {Kind::Redirect, {}, 302, location, {}});
}

void HttpTestServer::closeAtOnce(const QString& path) {
    mRoutes.insert(path, {Kind::CloseAtOnce, {}, 0, {}, {}});
}

void HttpTestServer::trickle(const QString& path, const QByteArray& body,
                             std::chrono::milliseconds interval) {
    mRoutes.insert(path, {Kind::Trickle, body, 200, {}, interval});
}

void HttpTestServer::silence(const QString& path) {
    mRoutes.insert(path, {Kind::Silence, {}, 0, {}, {}});
}

void HttpTestServer::stall(const QString& path, const QByteArray& body, qint64 sent) {
    mRoutes.insert(path, {Kind::Stall, body, 200, {}, {}, sent});
}

void HttpTestServer::cut(const QString& path, const QByteArray& body, qint64 sent) {
    mRoutes.insert(path, {Kind::Cut, body, 200, {}, {}, sent});
}

void HttpTestServer::chunked(const QString& path, const QByteArray& body, qint64 announcedLength) {
    mRoutes.insert(path, {Kind::Chunked, body, 200, {}, {}, announcedLength});
}

void HttpTestServer::endless(const QString& path, const QByteArray& piece) {
    mRoutes.insert(path, {Kind::Endless, piece, 200, {}, {}});
}

// Closing the listener first keeps new connections out. The keys are copied because forget erases
// entries during the loop.
void HttpTestServer::stop() {
    mServer->close();
    const QList<QTcpSocket*> sockets = mConnections.keys();
    for (QTcpSocket* socket : sockets) {
        // Our own closing is no abandoned transfer.
        socket->disconnect(this);
        // disconnect(this) removed the disconnected handler, so the socket is forgotten here
        // instead.
        socket->abort();
        forget(socket);
    }
}

void HttpTestServer::accept() {
    // Takes every pending connection, because one signal can stand for several.
    while (QTcpSocket* socket = mServer->nextPendingConnection()) {
        // The entry exists before any data arrives, so that readRequest and the disconnect handler
        // find it.
        mConnections.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            const Connection& connection = mConnections.value(socket);
            // pending stays non-empty only for an unfinished trickle or stall. endlessPiece is set
            // only for an endless route. A hang-up on any other route is not reported.
            if (!connection.pending.isEmpty() || !connection.endlessPiece.isEmpty())
                emit transferAbandoned(connection.path);
            forget(socket);
        });
        // A request that came with the handshake is already waiting.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void HttpTestServer::readRequest(QTcpSocket* socket) {
    Connection& connection = mConnections[socket];
    // One request per connection: bytes that arrive after the first request are ignored.
    if (connection.answered)
        return;
    connection.request += socket->readAll();
    // A request may come in several reads. It is answered only once its header block is complete,
    // and any request body is not read.
    if (!connection.request.contains("\r\n\r\n"))
        return;
    connection.answered = true;
    // "GET /path HTTP/1.1"
    const QList<QByteArray> requestLine =
        connection.request.left(connection.request.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    // Recorded before the answer is written, so that requests() also lists paths answered 404 or
    // not answered at all.
    mRequests.append(path);
    connection.path = path;
    answer(socket, path);
}

void HttpTestServer::answer(QTcpSocket* socket, const QString& path) {
    if (!mRoutes.contains(path)) {
        const QByteArray page = "<html><body>Not Found</body></html>";
        socket->write(head(404, page.size()) + page);
        socket->disconnectFromHost();
        return;
    }
    const Route route = mRoutes.value(path);
    switch (route.kind) {
    case Kind::Body:
        // The status may be any number; head gives a proper reason phrase only for 200, 302 and
        // 404.
        socket->write(head(route.status, route.body.size()) + route.body);
        socket->disconnectFromHost();
        break;
    case Kind::Redirect:
        socket->write(head(route.status, 0, "Location: " + route.location.toUtf8() + "\r\n"));
        socket->disconnectFromHost();
        break;
    case Kind::CloseAtOnce:
        // Nothing is written, so the client sees the connection close with no reply.
        socket->close();
        break;
    case Kind::Trickle: {
        // Content-Length announces the whole body, while the body itself follows later from the
        // timer.
        socket->write(head(200, route.body.size()));
        Connection& connection = mConnections[socket];
        connection.pending = route.body;
        // The timer is a child of the socket, so it is deleted together with the socket.
        connection.trickleTimer = new QTimer(socket);
        connect(connection.trickleTimer, &QTimer::timeout, this,
                [this, socket] { trickleNext(socket); });
        connection.trickleTimer->start(route.interval);
        break;
    }
    case Kind::Silence:
        // The connection stays open and answered with nothing written, until the client gives up
        // or stop aborts it.
        break;
    case Kind::Stall:
        // Example: with a 10-byte body and sent 4, the header says 10, 4 bytes follow, and the
        // other 6 stay pending, so a hang-up counts as abandoned.
        socket->write(head(200, route.body.size()) + route.body.left(route.count));
        mConnections[socket].pending = route.body.mid(route.count);
        break;
    case Kind::Cut:
        socket->write(head(200, route.body.size()) + route.body.left(route.count));
        // No pending bytes are kept, so the short body never raises transferAbandoned.
        socket->disconnectFromHost();
        break;
    case Kind::Chunked:
        // The body goes out as one chunk followed by the empty chunk that ends the stream.
        socket->write(chunkedHead(route.count) + chunk(route.body) + chunk({}));
        socket->disconnectFromHost();
        break;
    case Kind::Endless: {
        socket->write(chunkedHead(-1));
        mConnections[socket].endlessPiece = route.body;
        // Each bytesWritten tops up the buffer, so data keeps flowing for as long as the client
        // reads.
        connect(socket, &QTcpSocket::bytesWritten, this,
                [this, socket] { sendMoreOfEndless(socket); });
        sendMoreOfEndless(socket);
        break;
    }
    }
}

void HttpTestServer::trickleNext(QTcpSocket* socket) {
    // The lookup skips a socket that has already been forgotten.
    const auto found = mConnections.find(socket);
    if (found == mConnections.end())
        return;
    Connection& connection = *found;
    // One byte per tick; the timer stops and the connection closes once pending is empty. Example:
    // a 3-byte body at 100 ms sends its last byte on the third tick.
    socket->write(connection.pending.left(1));
    connection.pending.remove(0, 1);
    if (connection.pending.isEmpty()) {
        connection.trickleTimer->stop();
        socket->disconnectFromHost();
    }
}

void HttpTestServer::sendMoreOfEndless(QTcpSocket* socket) {
    const auto found = mConnections.find(socket);
    if (found == mConnections.end())
        return;
    Connection& connection = *found;
    // A little ahead of the client, never the whole body in the socket's buffer.
    while (socket->bytesToWrite() < 256 * 1024 && connection.endlessSent < kEndlessGuard) {
        socket->write(chunk(connection.endlessPiece));
        connection.endlessSent += connection.endlessPiece.size();
    }
}

void HttpTestServer::forget(QTcpSocket* socket) {
    const auto found = mConnections.find(socket);
    if (found == mConnections.end())
        return;
    // The timer is stopped at once, because deleteLater delays deleting the socket, and the timer
    // with it, until the event loop runs.
    if (found->trickleTimer)
        found->trickleTimer->stop();
    mConnections.erase(found);
    // forget can be called from the socket's own disconnected signal, so the socket is deleted
    // later rather than at once.
    socket->deleteLater();
}

QByteArray HttpTestServer::head(int status, qint64 length, const QByteArray& extra) {
    const QByteArray reason = status == 200   ? "OK"
                              : status == 302 ? "Found"
                              : status == 404 ? "Not Found"
                                              : "Status";
    // Example: head(404, 35) gives "HTTP/1.1 404 Not Found" with Content-Length 35 and Connection
    // close, then any extra header lines and the blank line that ends the header.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           QByteArray::number(length) + "\r\nConnection: close\r\n" + extra + "\r\n";
}

QByteArray HttpTestServer::chunkedHead(qint64 announcedLength) {
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Transfer-Encoding: chunked\r\nConnection: close\r\n";
    // A negative length means the reply carries no Content-Length header.
    if (announcedLength >= 0)
        head += "Content-Length: " + QByteArray::number(announcedLength) + "\r\n";
    return head + "\r\n";
}

QByteArray HttpTestServer::chunk(const QByteArray& data) {
    // The chunk size is written in hex: a 300-byte piece gets the size line "12c". Empty data
    // gives "0\r\n\r\n", the last chunk.
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}
