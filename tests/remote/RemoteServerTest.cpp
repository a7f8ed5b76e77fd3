/*
 * Tests RemoteServer on its own: key login, session cookies, the served pages, WebSocket upgrades,
 * the hold-back after wrong keys, client limits and https. The fixture gives the server the
 * fingerprints of a fresh key and of that key's session token, plus two fixed pages. The server
 * listens on any free port and records every join, leave and received message. Pages are fetched
 * through QNetworkAccessManager. Upgrades are written by hand on a raw socket when the exact
 * headers matter, and through QWebSocket otherwise. A manual clock drives the wrong-key hold-back,
 * so no test has to wait it out. A subclass repeats the key and socket cases over https with a
 * test certificate.
 */
#include "remote/RemoteServer.h"

#include "LocalHttp.h"
#include "ManualClock.h"
#include "TestCertificate.h"
#include "remote/AccessKey.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTcpSocket>
#include <QWebSocket>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Upper bound for each event-processing wait, in milliseconds.
constexpr int kWaitMs = 5000;

// A page request's outcome. Status stays 0 when no HTTP answer came.
struct Answer {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // Header names are compared case-insensitively. The first match wins, and a missing header
    // gives an empty array.
    QByteArray header(const QByteArray& name) const {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

class RemoteServerTest : public testing::Test {
protected:
    // Plain http by default. The https fixture overrides this with a certificate.
    void SetUp() override { serve(); }

    // Over https when a certificate is given.
    void serve(const TestCertificate* certificate = nullptr) {
        if (certificate) {
            // The certificate is set before listen, so the server's first connection is already
            // TLS.
            server.useCertificate(certificate->certificate(), certificate->key());
            // The client trusts exactly the test's own certificate.
            clientTls = QSslConfiguration::defaultConfiguration();
            clientTls.setCaCertificates({certificate->certificate()});
            secure = true;
        }
        // The server is given only fingerprints, never the key or token itself.
        server.setFingerprints(AccessKey::fingerprint(key),
                               AccessKey::fingerprint(AccessKey::sessionToken(key)));
        server.setPages({{"/", {"<html>panel</html>", "text/html; charset=utf-8"}},
                         {"/app.js", {"start();", "text/javascript"}}});
        // Port 0 lets the system pick a free port. server.port() then reports it.
        ASSERT_TRUE(server.listen(0)) << server.errorString().toStdString();
        // The server's client numbers are recorded in the order of the signals. Tests compare them
        // against joined[i].
        QObject::connect(&server, &RemoteServer::clientJoined, [this](int c) { joined << c; });
        QObject::connect(&server, &RemoteServer::clientLeft, [this](int c) { left << c; });
        QObject::connect(&server, &RemoteServer::messageReceived,
                         [this](int c, const QByteArray& text) { received << qMakePair(c, text); });
    }

    QString base() const {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(secure ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(server.port());
    }
    // A page served by this server would send exactly this as its Origin header.
    QByteArray origin() const { return base().toLatin1(); }

    // The cookie is sent as a whole Cookie header. An empty cookie sends none.
    Answer get(const QString& pathAndQuery, const QByteArray& cookie = {}) {
        QNetworkRequest request = LocalHttp::request(QUrl(base() + pathAndQuery), cookie);
        if (secure)
            request.setSslConfiguration(clientTls);
        const auto reply = LocalHttp::get(network, request);
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll(), reply->rawHeaderPairs()};
    }

    // The cookie a page gets for the right key, as it would send it back.
    QByteArray logIn() {
        const Answer answer = get("/?key=" + key);
        EXPECT_EQ(answer.status, 303);
        return answer.header("Set-Cookie").split(';').value(0);
    }

    // A WebSocket handshake written by hand, so that each header is exactly what the test says
    // and the socket reads only when the test lets it.
    std::unique_ptr<QTcpSocket> rawUpgrade(const QByteArray& cookie, const QByteArray& from,
                                           const QByteArray& path = "/live") {
        // A QSslSocket is used in both modes. With connectToHost it is plain TCP.
        auto socket = std::make_unique<QSslSocket>();
        if (secure) {
            socket->setSslConfiguration(clientTls);
            socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
        } else {
            socket->connectToHost(QHostAddress::LocalHost, server.port());
        }
        // A fixed, well-formed upgrade request. Only the path, Origin and Cookie vary between
        // cases.
        QByteArray head = "GET " + path +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.port()) +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\n";
        // Omitted when empty, so a case can send no Origin at all.
        if (!from.isEmpty())
            head += "Origin: " + from + "\r\n";
        if (!cookie.isEmpty())
            head += "Cookie: " + cookie + "\r\n";
        // The blank line ends the request head, and the server may answer after it.
        socket->write(head + "\r\n");
        return socket;
    }

    // Bytes arrive in pieces, so they are gathered until the header block ends or the server
    // closes. The text is returned even on a timeout, for the caller's message.
    QByteArray answerTo(QTcpSocket& socket) {
        QByteArray answer;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState ||
                       answer.contains("\r\n\r\n");
            },
            kWaitMs));
        return answer;
    }

    std::unique_ptr<QWebSocket> openLive(const QByteArray& cookie, const QString& from = {}) {
        // The default Origin is the server's own, so only tests that mean to send a foreign origin
        // pass one.
        auto socket =
            std::make_unique<QWebSocket>(from.isEmpty() ? QString::fromLatin1(origin()) : from);
        QNetworkRequest request(QUrl(QStringLiteral("%1://127.0.0.1:%2/live")
                                         .arg(secure ? QStringLiteral("wss") : QStringLiteral("ws"))
                                         .arg(server.port())));
        request.setRawHeader("Cookie", cookie);
        if (secure)
            socket->setSslConfiguration(clientTls);
        // Returns before the handshake ends. join, or the caller, waits for the outcome.
        socket->open(request);
        return socket;
    }

    // Counting from `before` means an earlier join cannot end the wait. Both the server's signal
    // and the client's state must agree that the client connected.
    std::unique_ptr<QWebSocket> join(const QByteArray& cookie) {
        const qsizetype before = joined.size();
        auto socket = openLive(cookie);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return joined.size() > before && socket->state() == QAbstractSocket::ConnectedState;
            },
            kWaitMs));
        return socket;
    }

    // A fresh key per test. The fingerprints and the expected cookie are all derived from it.
    const QString key = AccessKey::make();
    bool secure = false;
    QSslConfiguration clientTls;
    ManualClock clock;
    // Declared after the clock it refers to, so the clock is built first and destroyed last.
    RemoteServer server{clock};
    QNetworkAccessManager network;
    QList<int> joined;
    QList<int> left;
    QList<QPair<int, QByteArray>> received;
};

TEST_F(RemoteServerTest, TheRightKeyGivesASessionCookieAndTheCookieGivesThePages) {
    // A right key gets a bodiless redirect to "/" that sets the session cookie. The key then stays
    // out of the address bar.
    const Answer login = get("/?key=" + key);
    EXPECT_EQ(login.status, 303);
    EXPECT_EQ(login.header("Location"), "/");
    EXPECT_TRUE(login.body.isEmpty());
    const QByteArray setCookie = login.header("Set-Cookie");
    const QList<QByteArray> parts = setCookie.split(';');
    // Exactly four parts: the token and three attributes, with no Secure attribute over plain
    // http.
    ASSERT_EQ(parts.size(), 4) << setCookie.toStdString();
    EXPECT_TRUE(parts[0].startsWith("tavrel-session="));
    // Skips the 15 characters of "tavrel-session=".
    const QByteArray token = parts[0].mid(15);
    // The token decodes to 16 bytes. In base64url without padding, that is 22 characters.
    EXPECT_EQ(QByteArray::fromBase64(token, QByteArray::Base64UrlEncoding).size(), 16);
    EXPECT_EQ(setCookie, "tavrel-session=" + token + "; HttpOnly; SameSite=Strict; Path=/");
    // The cookie carries a token, not the key itself.
    EXPECT_NE(token, key.toLatin1());

    const Answer page = get("/", parts[0]);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>panel</html>");
    EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
    // Pages must not be cached, so they are not left on disk after the session ends.
    EXPECT_EQ(page.header("Cache-Control"), "no-store");
    EXPECT_EQ(page.header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(page.header("Set-Cookie"), QByteArray());

    // The session cookie is still found when it is not the first cookie in the header.
    const Answer script = get("/app.js", "theme=dark; " + parts[0]);
    EXPECT_EQ(script.status, 200);
    EXPECT_EQ(script.body, "start();");
    EXPECT_EQ(script.header("Content-Type"), "text/javascript");

    // With a valid session an unknown path gets 404, while without one it gets 401 (see the next
    // test).
    EXPECT_EQ(get("/missing.css", parts[0]).status, 404);
    // The key's one session: a second login gets the same cookie, and the first stays good.
    EXPECT_EQ(logIn(), parts[0]);
    EXPECT_EQ(get("/", parts[0]).status, 200);
}

TEST_F(RemoteServerTest, EveryoneElseGetsABare401) {
    const QByteArray cookie = logIn();
    const QByteArray forged = "tavrel-session=" + AccessKey::make().toLatin1();
    const struct {
        const char* what;
        QString pathAndQuery;
        QByteArray cookie;
    } cases[] = {
        {"nothing", "/", {}},
        {"nothing, script", "/app.js", {}},
        {"unknown path", "/secret", {}},
        {"wrong key", "/?key=" + AccessKey::make(), {}},
        {"empty key", "/?key=", {}},
        {"key in another cookie", "/", "key=" + key.toLatin1()},
        {"forged cookie", "/", forged},
        {"token under another name", "/", "session=" + cookie.mid(15)},
        {"wrong key with a good cookie", "/?key=x", cookie},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = get(c.pathAndQuery, c.cookie);
        EXPECT_EQ(answer.status, 401);
        EXPECT_TRUE(answer.body.isEmpty());
        EXPECT_EQ(answer.header("Set-Cookie"), QByteArray());
        EXPECT_EQ(answer.header("Location"), QByteArray());
        // No header may echo the key or the session token.
        for (const auto& [name, value] : answer.headers)
            EXPECT_FALSE(value.contains(key.toLatin1()) || value.contains(cookie.mid(15)));
    }
}

TEST_F(RemoteServerTest, WrongKeysHoldTheAddressBackForADoublingTimeOnTheClock) {
    const QString wrong = "/?key=" + AccessKey::make();
    const QString right = "/?key=" + key;
    const QByteArray cookie = logIn();
    // Wrong keys spread wider than the window never add up.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(get(wrong).status, 401);
    clock.advance(60'000);
    EXPECT_EQ(get(wrong).status, 401);
    EXPECT_EQ(get(right).status, 303);

    // Each round of five wrong keys in a row triggers a hold-back twice as long as the last: 2 s,
    // 4 s, then 8 s. Until the last round, the right key is only tried during the hold-back, and
    // the record keeps growing.
    for (const qint64 penalty : {2'000, 4'000, 8'000}) {
        SCOPED_TRACE(penalty);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(get(wrong).status, 401);
        // Held back: even the right key is refused, unchecked; a cookie still works.
        EXPECT_EQ(get(right).status, 401);
        // One millisecond short of the penalty the address is still held back. The next
        // millisecond releases it.
        clock.advance(penalty - 1);
        EXPECT_EQ(get(right).status, 401);
        // The hold-back applies to key logins only. An existing session keeps its pages.
        EXPECT_EQ(get("/", cookie).status, 200);
        clock.advance(1);
        if (penalty == 8'000) {
            EXPECT_EQ(get(right).status, 303);
        }
    }
    // The right key ended the record: the next run starts at the first penalty again.
    for (int i = 0; i < 5; ++i)
        get(wrong);
    clock.advance(2'000);
    // Had the doubling gone on, this penalty would be 16 s. Here 2 s is enough, so the right key's
    // login had cleared the record.
    EXPECT_EQ(get(right).status, 303);
}

TEST_F(RemoteServerTest, AnUpgradeWithoutSessionOrFromAnotherOriginIsRefusedBeforeItHappens) {
    const QByteArray cookie = logIn();
    const QByteArray forged = "tavrel-session=" + AccessKey::make().toLatin1();
    const struct {
        const char* what;
        QByteArray cookie;
        QByteArray origin;
        QByteArray path;
    } cases[] = {
        {"no cookie", {}, origin(), "/live"},
        {"forged cookie", forged, origin(), "/live"},
        {"foreign origin", cookie, "http://elsewhere.example", "/live"},
        {"no origin", cookie, {}, "/live"},
        {"https origin on http", cookie, "https://127.0.0.1:" + QByteArray::number(server.port()),
         "/live"},
        {"another path", cookie, origin(), "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto socket = rawUpgrade(c.cookie, c.origin, c.path);
        const QByteArray answer = answerTo(*socket);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 401 Unauthorized\r\n")) << answer.toStdString();
        // Header names are any case: Qt 6.8 writes them in lower case.
        EXPECT_TRUE(answer.toLower().contains("\r\ncontent-length: 0\r\n"));
        EXPECT_FALSE(answer.contains("101"));
        // After refusing, the server closes the connection rather than keeping it alive.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return socket->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    }
    EXPECT_TRUE(joined.isEmpty());
    EXPECT_EQ(server.clientCount(), 0);

    // The same through a real client: its handshake ends without it ever being connected.
    auto client = openLive(cookie, QStringLiteral("http://elsewhere.example"));
    bool connected = false;
    QObject::connect(client.get(), &QWebSocket::connected, [&] { connected = true; });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return client->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    EXPECT_FALSE(connected);
    EXPECT_TRUE(joined.isEmpty());
}

TEST_F(RemoteServerTest, AnUpgradeLaterOnAKeptAliveConnectionIsJudgedToo) {
    const QByteArray cookie = logIn();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n";
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    socket.write("GET / HTTP/1.1\r\n" + host + "Cookie: " + cookie + "\r\n\r\n");
    QByteArray answer;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (answer += socket.readAll()).endsWith("<html>panel</html>"); }, kWaitMs));

    // The second request on the same connection sends no Cookie. It must be judged on its own, not
    // by the session shown in the earlier request.
    socket.write("GET /live HTTP/1.1\r\n" + host +
                 "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                 "Origin: " +
                 origin() + "\r\n\r\n");
    EXPECT_TRUE(answerTo(socket).startsWith("HTTP/1.1 401 Unauthorized\r\n"));
    EXPECT_TRUE(joined.isEmpty());
}

TEST_F(RemoteServerTest, ClientsJoinTalkBothWaysAndHearBroadcasts) {
    const QByteArray cookie = logIn();
    auto first = join(cookie);
    // The same key always gives the same cookie, so both clients share one session but get
    // separate client numbers.
    auto second = join(logIn());
    ASSERT_EQ(joined.size(), 2);
    EXPECT_EQ(server.clientCount(), 2);

    QStringList heardByFirst, heardBySecond;
    QObject::connect(first.get(), &QWebSocket::textMessageReceived,
                     [&](const QString& text) { heardByFirst << text; });
    QObject::connect(second.get(), &QWebSocket::textMessageReceived,
                     [&](const QString& text) { heardBySecond << text; });

    // The text includes a non-ASCII character to check that text arrives as UTF-8 bytes: é becomes
    // the two bytes C3 A9.
    second->sendTextMessage(QStringLiteral("{\"press\":\"split\"} \u00e9"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kWaitMs));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].first, joined[1]);
    EXPECT_EQ(received[0].second, QByteArray("{\"press\":\"split\"} \xc3\xa9"));

    // send reaches only the client with that number. broadcast reaches every joined client.
    server.send(joined[0], "only you");
    server.broadcast("everyone");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return heardByFirst.size() == 2 && heardBySecond.size() == 1; }, kWaitMs));
    EXPECT_EQ(heardByFirst, (QStringList{"only you", "everyone"}));
    EXPECT_EQ(heardBySecond, (QStringList{"everyone"}));

    // A client closing its socket is reported with that client's number, and the count drops.
    first->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !left.isEmpty(); }, kWaitMs));
    EXPECT_EQ(left, (QList<int>{joined[0]}));
    EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(RemoteServerTest, AMessageOverFourKilobytesClosesItsSocket) {
    auto client = join(logIn());
    // 4096 characters of ASCII are 4096 bytes, the largest message let through.
    const QString largest(4096, QLatin1Char('a'));
    client->sendTextMessage(largest);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }, kWaitMs));
    EXPECT_EQ(received.value(0).second.size(), 4096);

    // One byte more closes the socket with the too-much-data code, and the message is never
    // delivered.
    client->sendTextMessage(largest + QLatin1Char('b'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !left.isEmpty(); }, kWaitMs));
    EXPECT_EQ(left, (QList<int>{joined[0]}));
    EXPECT_EQ(received.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return client->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    EXPECT_EQ(client->closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
}

TEST_F(RemoteServerTest, TheThirtyThirdConnectionIsTurnedAwayUntilOneLeaves) {
    const QByteArray cookie = logIn();
    std::vector<std::unique_ptr<QWebSocket>> clients;
    // Up to kMaxClients sockets on one session, all accepted.
    for (int i = 0; i < RemoteServer::kMaxClients; ++i)
        clients.push_back(openLive(cookie));
    EXPECT_TRUE(QTest::qWaitFor([&] { return joined.size() == 32; }, kWaitMs));

    auto refused = rawUpgrade(cookie, origin());
    // The next upgrade is refused with 503 instead of joining.
    EXPECT_TRUE(answerTo(*refused).startsWith("HTTP/1.1 503 Service Unavailable\r\n"));
    EXPECT_EQ(joined.size(), 32);
    EXPECT_EQ(server.clientCount(), 32);

    clients.front()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.size() == 1; }, kWaitMs));
    auto welcome = rawUpgrade(cookie, origin());
    EXPECT_TRUE(answerTo(*welcome).startsWith("HTTP/1.1 101 Switching Protocols\r\n"));
    // Joins are counted overall, so a place freed by one leaving lets a 33rd join happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return joined.size() == 33; }, kWaitMs));
}

TEST_F(RemoteServerTest, APageThatStopsReadingIsDroppedAndTheOthersStillHear) {
    // The server drops a client once 64 KiB (65,536 bytes) to it are still unsent.
    server.setMaxUnsentBytes(64 * 1024);
    const QByteArray cookie = logIn();
    auto reading = join(cookie);
    int heard = 0;
    QObject::connect(reading.get(), &QWebSocket::textMessageReceived, [&] { ++heard; });

    auto stuck = rawUpgrade(cookie, origin());
    ASSERT_TRUE(answerTo(*stuck).startsWith("HTTP/1.1 101"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return joined.size() == 2; }, kWaitMs));
    // The page's side stops taking bytes from the network at all.
    stuck->setReadBufferSize(1);
    stuck->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);

    const QByteArray state(16 * 1024, 's');
    int sent = 0;
    // Each 16 KiB broadcast adds to the stuck client's backlog once the kernel buffers fill. The
    // loop stops at the first drop, or after 4000 sends.
    while (left.isEmpty() && sent < 4000) {
        server.broadcast(state);
        ++sent;
        // Lets the reading client and the server move data between broadcasts, so only the stuck
        // client falls behind.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(left, (QList<int>{joined[1]}));
    EXPECT_EQ(server.clientCount(), 1);
    // The reading client must hear every broadcast, including those sent after the drop. The wait
    // is longer because of the volume.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == sent; }, 20'000));
}

TEST_F(RemoteServerTest, ANewKeyClosesTheSocketsAndVoidsTheCookies) {
    const QByteArray cookie = logIn();
    auto first = join(cookie);
    auto second = join(cookie);

    const QString newKey = AccessKey::make();
    // The new fingerprints alone do not close existing sockets. dropEveryone does, and at once:
    // the count and the leave signals are already updated on return.
    server.setFingerprints(AccessKey::fingerprint(newKey),
                           AccessKey::fingerprint(AccessKey::sessionToken(newKey)));
    server.dropEveryone();
    EXPECT_EQ(server.clientCount(), 0);
    EXPECT_EQ(left.size(), 2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return first->state() == QAbstractSocket::UnconnectedState &&
                   second->state() == QAbstractSocket::UnconnectedState;
        },
        kWaitMs));

    // The old cookie no longer matches the new session fingerprint, so both pages and upgrades
    // refuse it.
    EXPECT_EQ(get("/", cookie).status, 401);
    EXPECT_TRUE(answerTo(*rawUpgrade(cookie, origin())).startsWith("HTTP/1.1 401"));
    EXPECT_EQ(get("/?key=" + key).status, 401);
    // The new key opens a new session.
    const Answer login = get("/?key=" + newKey);
    EXPECT_EQ(login.status, 303);
    const QByteArray newCookie = login.header("Set-Cookie").split(';').value(0);
    EXPECT_NE(newCookie, cookie);
    EXPECT_EQ(get("/", newCookie).status, 200);
}

TEST_F(RemoteServerTest, NoLogLineHoldsTheKeyEvenWithQtsRequestLoggingSwitchedOn) {
    // A message handler must be a plain function pointer, so the lambda cannot capture. It writes
    // to a static list instead, cleared for each run.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler earlier = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    // Turns on every Qt logging category, including any request logging, for the duration of the
    // requests below.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.*=true"));

    const QByteArray cookie = logIn();
    EXPECT_EQ(get("/?key=" + AccessKey::make()).status, 401);
    EXPECT_EQ(get("/", cookie).status, 200);

    // Restores the filters and the earlier handler before checking, so a failure message is not
    // captured into the list.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(earlier);
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(key)) << line.toStdString();
        EXPECT_FALSE(line.contains("key=")) << line.toStdString();
        // The token is the part of the cookie after its '='.
        EXPECT_FALSE(line.contains(QString::fromLatin1(cookie.mid(cookie.indexOf('=') + 1))))
            << line.toStdString();
    }
}

// The same fixture over https: the server is given a certificate and the client trusts only that
// one.
class RemoteServerHttpsTest : public RemoteServerTest {
protected:
    // Replaces the plain set-up, so serve runs exactly once, with the certificate.
    void SetUp() override { serve(&certificate); }

    TestCertificate certificate;
};

TEST_F(RemoteServerHttpsTest, TheKeyGivesASecureCookieThatOpensThePagesAndAWssSocket) {
    const Answer login = get("/?key=" + key);
    EXPECT_EQ(login.status, 303);
    EXPECT_EQ(login.header("Location"), "/");
    // The cookie's value is exactly sessionToken(key). This is why a login gives the same cookie
    // each time and across restarts. Over https the cookie also carries Secure.
    EXPECT_EQ(login.header("Set-Cookie"),
              "tavrel-session=" + AccessKey::sessionToken(key).toLatin1() +
                  "; HttpOnly; SameSite=Strict; Path=/; Secure");
    const QByteArray cookie = login.header("Set-Cookie").split(';').value(0);
    const Answer page = get("/", cookie);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>panel</html>");

    auto live = join(cookie);
    EXPECT_EQ(live->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(joined.size(), 1);
    QStringList heard;
    QObject::connect(live.get(), &QWebSocket::textMessageReceived,
                     [&](const QString& text) { heard << text; });
    server.broadcast("everyone");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, kWaitMs));
    EXPECT_EQ(heard, QStringList{"everyone"});
}

TEST_F(RemoteServerHttpsTest, AnHttpOriginIsRefusedAndPlainHttpGetsNoAnswer) {
    const QByteArray cookie = logIn();
    // An http origin on an https server, the reverse of the case tested over plain http.
    const QByteArray httpOrigin = "http://127.0.0.1:" + QByteArray::number(server.port());

    auto socket = rawUpgrade(cookie, httpOrigin);
    const QByteArray answer = answerTo(*socket);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 401 Unauthorized\r\n")) << answer.toStdString();
    // With the https origin the same cookie upgrades, which is the one join counted at the end.
    EXPECT_TRUE(answerTo(*rawUpgrade(cookie, origin())).startsWith("HTTP/1.1 101"));

    // The key never travels in clear to this server: a plain request gets no HTTP answer.
    secure = false;
    EXPECT_EQ(get("/?key=" + key).status, 0);
    EXPECT_EQ(joined.size(), 1);
}

TEST(RemoteServerListenTest, ATakenPortIsReportedWithQtsReason) {
    ManualClock clock;
    RemoteServer first(clock);
    ASSERT_TRUE(first.listen(0));
    RemoteServer second(clock);
    // The second server fails to bind the same port, reports Qt's reason and keeps port 0.
    EXPECT_FALSE(second.listen(first.port()));
    EXPECT_FALSE(second.errorString().isEmpty());
    EXPECT_EQ(second.port(), 0);
}

} // namespace
