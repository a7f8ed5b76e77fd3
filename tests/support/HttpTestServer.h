#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <chrono>
#include <memory>

class QTcpSocket;
class QTimer;

// A small HTTP/1.1 server on 127.0.0.1 for the update tests: each test starts one, tells it what
// to do for which path, and stops it (or lets it go out of scope). It answers in the thread it
// was made in, so it serves while the code under test spins its own event loop there.
// Paths it was told nothing about answer 404.
//
// An https server uses a certificate made for it, which this process's clients trust (through
// the default TLS configuration) for as long as the server lives.
class HttpTestServer : public QObject {
    Q_OBJECT

public:
    enum class Scheme { Http, Https };

    // Listens on an ephemeral port at once.
    explicit HttpTestServer(Scheme scheme = Scheme::Http);
    ~HttpTestServer() override;

    // "http://127.0.0.1:<port>" (or https), without a trailing "/".
    QString baseUrl() const;
    QUrl url(const QString& path) const;

    void serve(const QString& path, const QByteArray& body, int status = 200);
    void redirect(const QString& path, const QString& location);
    // Closes the connection as soon as the request has arrived: an empty reply.
    void closeAtOnce(const QString& path);
    // Sends the headers with the full length, then the body one byte per interval.
    void trickle(const QString& path, const QByteArray& body, std::chrono::milliseconds interval);
    // Accepts the request and never answers.
    void silence(const QString& path);
    // Sends the headers with the full length and the first `sent` bytes of the body, then
    // nothing more, holding the connection open.
    void stall(const QString& path, const QByteArray& body, qint64 sent);
    // Sends the headers with the full length and the first `sent` bytes of the body, then
    // closes the connection: a reply cut short.
    void cut(const QString& path, const QByteArray& body, qint64 sent);
    // Sends the body in chunked encoding; with `announcedLength` of 0 or more, a Content-Length
    // header claims that many bytes as well.
    void chunked(const QString& path, const QByteArray& body, qint64 announcedLength = -1);
    // A chunked body that never ends: `piece` again and again until the client hangs up. Past
    // kEndlessGuard bytes the server goes quiet instead, so that a client that never stops
    // cannot fill the tests' disk.
    void endless(const QString& path, const QByteArray& piece);
    static constexpr qint64 kEndlessGuard = 64 * 1024 * 1024;

    // Closes every connection and stops listening; the port then refuses connections.
    void stop();

    // The paths requested so far, in order.
    const QStringList& requests() const { return mRequests; }

signals:
    // The client hung up before a trickled, stalled or endless body had been sent in full.
    void transferAbandoned(const QString& path);

private:
    enum class Kind { Body, Redirect, CloseAtOnce, Trickle, Silence, Stall, Cut, Chunked, Endless };
    struct Route {
        Kind kind = Kind::Body;
        QByteArray body;
        int status = 200;
        QString location;
        std::chrono::milliseconds interval{0};
        // Stall, Cut: the bytes sent before going quiet or hanging up. Chunked: the length
        // announced, if any.
        qint64 count = -1;
    };
    struct Connection {
        QByteArray request;
        bool answered = false;
        QString path;
        QByteArray pending;
        QTimer* trickleTimer = nullptr;
        QByteArray endlessPiece;
        qint64 endlessSent = 0;
    };

    void accept();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path);
    void trickleNext(QTcpSocket* socket);
    void sendMoreOfEndless(QTcpSocket* socket);
    void forget(QTcpSocket* socket);

    static QByteArray head(int status, qint64 length, const QByteArray& extra = {});
    static QByteArray chunkedHead(qint64 announcedLength);
    static QByteArray chunk(const QByteArray& data);

    Scheme mScheme;
    std::unique_ptr<QTcpServer> mServer;
    QSslConfiguration mDefaultTlsBefore;
    QHash<QString, Route> mRoutes;
    QHash<QTcpSocket*, Connection> mConnections;
    QStringList mRequests;
};
