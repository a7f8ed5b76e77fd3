#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <chrono>

class QTcpSocket;
class QTimer;

// A small HTTP/1.1 server on 127.0.0.1 for the update tests: each test starts one, tells it what
// to do for which path, and stops it (or lets it go out of scope). It answers in the thread it
// was made in, so it serves while the code under test spins its own event loop there.
// Paths it was told nothing about answer 404.
class HttpTestServer : public QObject {
    Q_OBJECT

public:
    // Listens on an ephemeral port at once.
    HttpTestServer();
    ~HttpTestServer() override;

    // "http://127.0.0.1:<port>", without a trailing "/".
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

    // Closes every connection and stops listening; the port then refuses connections.
    void stop();

    // The paths requested so far, in order.
    const QStringList& requests() const { return mRequests; }

signals:
    // The client hung up before a trickled body had been sent in full.
    void transferAbandoned(const QString& path);

private:
    enum class Kind { Body, Redirect, CloseAtOnce, Trickle, Silence };
    struct Route {
        Kind kind = Kind::Body;
        QByteArray body;
        int status = 200;
        QString location;
        std::chrono::milliseconds interval{0};
    };
    struct Connection {
        QByteArray request;
        bool answered = false;
        QString path;
        QByteArray pending;
        QTimer* trickleTimer = nullptr;
    };

    void accept();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path);
    void trickleNext(QTcpSocket* socket);
    void forget(QTcpSocket* socket);

    static QByteArray head(int status, qint64 length, const QByteArray& extra = {});

    QTcpServer mServer;
    QHash<QString, Route> mRoutes;
    QHash<QTcpSocket*, Connection> mConnections;
    QStringList mRequests;
};
