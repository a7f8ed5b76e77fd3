/*
 * Tests RemotePanelService end to end, from the calls a settings page would make to what a browser
 * on the same machine would meet. Each test builds a PanelSession over the test platform and opens
 * the application's data under a temporary home, so every service reads and writes the RemotePanel
 * row of a settings file that the test can also read directly. The tests call setPort, setEnabled,
 * start, newAccessKey, useHttps and usePlainHttp. They then compare three views: the service's
 * accessors, the stored row, and the status a real HTTP or WebSocket client gets on the chosen
 * port. A second service built over the same session after the first is destroyed acts as the next
 * start of the application.
 */
#include "remote/RemotePanelService.h"

#include "LocalHttp.h"
#include "SettingsFile.h"
#include "TestCertificate.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "remote/AccessKey.h"
#include "remote/RemoteServer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture shared by every test below. The session, application and temporary folders live for
// exactly one test.
class RemotePanelServiceTest : public ::testing::Test {
protected:
    // The session must exist before ApplicationStart, which is given a reference to it. open()
    // must succeed, or no settings file exists for the service and for storedRow. The port is
    // picked once here, so each test serves somewhere other than the service's default port.
    void SetUp() override {
        session = std::make_unique<PanelSession>(test.platform);
        app = std::make_unique<ApplicationStart>(*session, dataHome.path());
        ASSERT_TRUE(app->open());
        port = LocalHttp::freePort();
    }
    // Each call gives a fresh service over the same settings, messages and manual clock.
    // Destroying one service and calling this again is how the tests restart the service.
    std::unique_ptr<RemotePanelService> newService() {
        return std::make_unique<RemotePanelService>(*session->settings, *session->settingsMessages,
                                                    test.clock);
    }
    // Reads the RemotePanel table straight from the settings file, without going through the
    // service. As the tests use them, the columns are: enabled, port, key fingerprint,
    // session-token fingerprint, certificate file and key file.
    QList<QStringList> storedRow() const {
        return SettingsFile::rows(dataHome.filePath("Quillmere/Tavrel/Tavrel_Data.rsd"),
                                  "RemotePanel");
    }
    // Asks the fixture's port whether the key is accepted. In these tests, 303 means a session was
    // granted and 401 means the key was refused.
    int statusFor(const QString& key) { return LocalHttp::statusForKey(network, port, key); }
    // The hex form of the fingerprint, which is how the stored row holds it.
    QString fingerprintOf(const QString& text) const {
        return QString::fromLatin1(AccessKey::fingerprint(text).toHex());
    }

    // The operator's files, in a folder of the test's own.
    QString write(const QString& name, const QByteArray& contents) {
        QFile file(files.filePath(name));
        // EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a
        // value. A failed open still lets the test go on and fail later with a clearer message.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Returns the full path, which is what useHttps and the expected messages need.
        return file.fileName();
    }
    // The status and cookie a page gets for the key; over https when the server is to show the
    // `expected` certificate. Its dates are the test's own day, not today: what the client says
    // of that certificate is overlooked, and of that certificate only.
    std::pair<int, QByteArray> logIn(const QString& key,
                                     const QSslCertificate& expected = QSslCertificate()) {
        // A null `expected`, the default, means plain http. Any real certificate switches the
        // request to https.
        const QString scheme = expected.isNull() ? QStringLiteral("http") : QStringLiteral("https");
        QNetworkRequest request(
            QUrl(QStringLiteral("%1://127.0.0.1:%2/?key=%3").arg(scheme).arg(port).arg(key)));
        // Without manual redirects, the client would follow the 303 to "/" and report that page's
        // status instead of the login answer.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // The unique_ptr deletes the reply on return. The lambda below captures `reply` by
        // reference and only runs during the wait that follows.
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        QObject::connect(reply.get(), &QNetworkReply::sslErrors,
                         [&](const QList<QSslError>& errors) {
                             // Only errors about the expected certificate are ignored. An error
                             // about any other certificate stays, so the TLS handshake fails and
                             // the status comes back as 0.
                             QList<QSslError> overlooked;
                             for (const QSslError& error : errors)
                                 if (error.certificate() == expected)
                                     overlooked << error;
                             reply->ignoreSslErrors(overlooked);
                         });
        // qWaitFor keeps processing events, so the reply can progress while the test waits up to
        // five seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
        // The status attribute is missing when no HTTP answer arrived, for example on a refused
        // connection or a failed handshake, so toInt() gives 0. The tests check for 0 in exactly
        // those cases.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->rawHeader("Set-Cookie")};
    }
    // A page's live connection with its cookie, open or refused: its handshake has ended.
    std::unique_ptr<QWebSocket> openLive(const QByteArray& setCookie) {
        // The origin given to QWebSocket is the page's own http origin on the fixture's port,
        // which is what a page served from here would send.
        auto socket = std::make_unique<QWebSocket>(QStringLiteral("http://127.0.0.1:%1").arg(port));
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        // Set-Cookie carries attributes after the first ';'. Only the leading name=value part goes
        // back as a Cookie header. For example, "a=b; HttpOnly" becomes "a=b".
        request.setRawHeader("Cookie", setCookie.split(';').value(0));
        socket->open(request);
        // The wait ends when the handshake ends either way: connected or refused. Each caller
        // checks which state it got.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return socket->state() == QAbstractSocket::ConnectedState ||
                       socket->state() == QAbstractSocket::UnconnectedState;
            },
            5000));
        return socket;
    }

    // Valid from the day before the test's day to a month after it.
    const QDateTime today = ManualClock::kWallStart;
    // The validity range is set from the manual clock's start, so expiry tests can move past it by
    // advancing that clock.
    const TestCertificate certificate{today.addDays(-1), today.addDays(30)};

    // Members are destroyed in reverse order. The application goes before the session it refers
    // to, the session before the test platform it was built on, and the data folder only after all
    // of them.
    QTemporaryDir files;
    QTemporaryDir dataHome;
    TestPlatform test;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
    QNetworkAccessManager network;
    quint16 port = 0;
};

TEST_F(RemotePanelServiceTest, OffByDefaultAndSwitchedOnWithAKeyOnlyItsFingerprintKept) {
    // start() on a fresh settings file serves nothing: the remote panel is off until it is
    // enabled.
    auto service = newService();
    service->start();
    EXPECT_FALSE(service->isServing());
    EXPECT_EQ(service->setting().port, 8770);
    // The port is set before enabling, so the server binds the free port rather than the default
    // one.
    ASSERT_TRUE(service->setPort(port));

    ASSERT_TRUE(service->setEnabled(true)) << service->problem().toStdString();

    EXPECT_TRUE(service->isServing());
    const QString key = service->key();
    // Each key made here has 22 characters.
    ASSERT_EQ(key.size(), 22);
    // The row keeps the key only as fingerprints: one of the key itself and one of the session
    // token derived from it. The certificate columns stay empty while serving plain http.
    EXPECT_EQ(storedRow(),
              QList<QStringList>({{"1", QString::number(port), fingerprintOf(key),
                                   fingerprintOf(AccessKey::sessionToken(key)), "", ""}}));
    EXPECT_EQ(statusFor(key), 303);
    // A freshly made key is refused, so the server checks the key it was given, not merely the
    // form of the key.
    EXPECT_EQ(statusFor(AccessKey::make()), 401);
    // Every listed address carries the live key in its query, which is why these addresses can
    // only be given while the key is known.
    for (const QUrl& address : service->pageAddresses())
        EXPECT_TRUE(address.toString().endsWith(QStringLiteral(":%1/?key=%2").arg(port).arg(key)));
}

TEST_F(RemotePanelServiceTest, TheNextStartServesAgainWithTheKeptFingerprint) {
    QString key;
    {
        // This service is destroyed at the end of the block, before the second service is built.
        auto service = newService();
        ASSERT_TRUE(service->setPort(port));
        ASSERT_TRUE(service->setEnabled(true));
        key = service->key();
    }
    auto service = newService();
    EXPECT_FALSE(service->isServing()) << "not before the start-up sequence has ended";

    service->start();

    EXPECT_TRUE(service->isServing());
    // After a restart the key cannot be shown again: only its fingerprint was stored. So there are
    // no page addresses, yet the old key still logs in.
    EXPECT_TRUE(service->key().isEmpty()) << "the key is not kept, only its fingerprint";
    EXPECT_TRUE(service->pageAddresses().isEmpty());
    EXPECT_EQ(statusFor(key), 303);
}

TEST_F(RemotePanelServiceTest, ANewKeyShutsTheOldOneOut) {
    auto service = newService();
    ASSERT_TRUE(service->setPort(port));
    ASSERT_TRUE(service->setEnabled(true));
    const QString old = service->key();

    // The new key replaces the old one at once, both in the running server and in the stored row.
    service->newAccessKey();

    EXPECT_NE(service->key(), old);
    EXPECT_EQ(statusFor(old), 401);
    EXPECT_EQ(statusFor(service->key()), 303);
    EXPECT_EQ(storedRow().value(0).value(2),
              QString::fromLatin1(AccessKey::fingerprint(service->key()).toHex()));
}

TEST_F(RemotePanelServiceTest, APortThatCannotBeHadIsReportedAndTheSettingStaysOff) {
    // A listener on port 0 takes some free port. Its port is then unavailable for the service.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    auto service = newService();
    // setPort accepts a taken port. The conflict only appears when binding, in setEnabled.
    ASSERT_TRUE(service->setPort(taken.serverPort()));

    EXPECT_FALSE(service->setEnabled(true));

    EXPECT_FALSE(service->isServing());
    EXPECT_TRUE(service->problem().startsWith(
        QStringLiteral("The remote panel cannot be served on port %1: ").arg(taken.serverPort())))
        << service->problem().toStdString();
    // The failed switch-on is stored as off, so the next start does not try again.
    EXPECT_EQ(storedRow().value(0).value(0), "0");
    // Each of these values is refused, and the stored port stays the one set before.
    for (const int refused : {0, 80, 1023, 65536})
        EXPECT_FALSE(service->setPort(refused)) << refused;
    EXPECT_EQ(service->setting().port, taken.serverPort());
}

TEST_F(RemotePanelServiceTest, ASessionCookieOutlivesARestartAndDiesWithANewKey) {
    QByteArray cookie;
    {
        auto service = newService();
        ASSERT_TRUE(service->setPort(port));
        ASSERT_TRUE(service->setEnabled(true));
        // The cookie is taken from the first service. The block below checks that the next service
        // still honours it.
        const auto [status, setCookie] = logIn(service->key());
        ASSERT_EQ(status, 303);
        cookie = setCookie;
    }
    auto service = newService();
    service->start();
    ASSERT_TRUE(service->isServing());

    auto live = openLive(cookie);
    EXPECT_EQ(live->state(), QAbstractSocket::ConnectedState) << live->errorString().toStdString();
    // Exactly one client joined: the socket opened with the carried-over cookie.
    EXPECT_EQ(service->server().clientCount(), 1);

    // A new key ends the session. The live socket is closed and the same cookie can no longer
    // upgrade.
    service->newAccessKey();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return live->state() == QAbstractSocket::UnconnectedState; }, 5000));
    auto refused = openLive(cookie);
    EXPECT_NE(refused->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(service->server().clientCount(), 0);
    // The stored session fingerprint now follows the new key, so the old cookie stays refused
    // after a later restart as well.
    EXPECT_EQ(storedRow().value(0).value(3),
              fingerprintOf(AccessKey::sessionToken(service->key())));
}

TEST_F(RemotePanelServiceTest, ServesOverHttpsWithTheOperatorsFilesAndAgainAfterARestart) {
    const auto [certificateFile, keyFile] = certificate.writePemFiles(files.path());
    QString key;
    {
        auto service = newService();
        ASSERT_TRUE(service->setPort(port));
        ASSERT_TRUE(service->setEnabled(true));
        key = service->key();

        // An empty string means useHttps succeeded. A refusal returns its sentence, as the
        // file-refusal test below shows.
        EXPECT_EQ(service->useHttps(certificateFile, keyFile), QString());

        EXPECT_TRUE(service->isSecure());
        EXPECT_TRUE(service->isServing());
        EXPECT_EQ(service->certificate(), certificate.certificate());
        // The two trailing columns keep the operator's file paths, not the certificate's contents,
        // so the files are read again at each start.
        EXPECT_EQ(storedRow().value(0).mid(4), (QStringList{certificateFile, keyFile}));
        for (const QUrl& address : service->pageAddresses())
            EXPECT_EQ(address.scheme(), QStringLiteral("https"));
        const auto [status, setCookie] = logIn(key, certificate.certificate());
        EXPECT_EQ(status, 303);
        // The session cookie is marked Secure only when served over https.
        EXPECT_TRUE(setCookie.endsWith("; Secure")) << setCookie.toStdString();
        // Without a certificate, logIn asks over http. Status 0 shows that the port gives no HTTP
        // answer at all once https is on.
        EXPECT_EQ(logIn(key).first, 0) << "no plain HTTP beside it";
    }
    auto service = newService();
    service->start();

    EXPECT_TRUE(service->isServing()) << service->problem().toStdString();
    EXPECT_EQ(service->certificate(), certificate.certificate());
    EXPECT_EQ(logIn(key, certificate.certificate()).first, 303);

    // Switching back clears both stored paths and serves plain http on the same port with the same
    // key.
    service->usePlainHttp();

    EXPECT_FALSE(service->isSecure());
    EXPECT_EQ(storedRow().value(0).mid(4), (QStringList{"", ""}));
    EXPECT_EQ(logIn(key).first, 303);
}

TEST_F(RemotePanelServiceTest, AnRsaKeyServesAsWellAsAnEcOne) {
    // Same dates as the fixture's certificate, but with an RSA key.
    const TestCertificate rsa{today.addDays(-1), today.addDays(30), QSsl::Rsa};
    auto service = newService();
    ASSERT_TRUE(service->setPort(port));
    ASSERT_TRUE(service->setEnabled(true));

    EXPECT_EQ(service->useHttps(write("rsa.crt", rsa.certificate().toPem()),
                                write("rsa.key", rsa.key().toPem())),
              QString());

    EXPECT_EQ(logIn(service->key(), rsa.certificate()).first, 303);
}

TEST_F(RemotePanelServiceTest, FilesThatCannotServeAreRefusedWithTheirSentenceAndNothingChanges) {
    const auto [certificateFile, keyFile] = certificate.writePemFiles(files.path());
    const TestCertificate other{today.addDays(-1), today.addDays(30)};
    // `expired` ends one second before the clock's start. `notYet` starts a minute after it. The
    // fixture's own certificate is valid at that moment.
    const TestCertificate expired{today.addDays(-30), today.addSecs(-1)};
    const TestCertificate notYet{today.addSecs(60), today.addDays(30)};
    const QString missing = files.filePath("missing.crt");
    // DER bytes carry the same certificate without PEM armour, so it must be refused as holding no
    // PEM certificate.
    const QString notPem = write("panel.der", certificate.certificate().toDer());
    // The same private key, written encrypted under a passphrase.
    const QString protectedKey = write("protected.key", certificate.key().toPem("secret"));
    // A valid key that belongs to another certificate.
    const QString otherKey = write("other.key", other.key().toPem());
    const QString expiredFile = write("expired.crt", expired.certificate().toPem());
    const QString notYetFile = write("not-yet.crt", notYet.certificate().toPem());
    const struct {
        QString certificate;
        QString key;
        QString message;
    } cases[] = {
        {missing, keyFile,
         QStringLiteral("The certificate file %1 cannot be read: No such file or directory.")
             .arg(missing)},
        {notPem, keyFile,
         QStringLiteral("The certificate file %1 holds no PEM certificate.").arg(notPem)},
        {certificateFile, certificateFile,
         QStringLiteral("The private key file %1 holds no PEM private key (RSA or EC).")
             .arg(certificateFile)},
        {certificateFile, protectedKey,
         QStringLiteral("The private key in %1 is protected by a passphrase; the remote panel "
                        "needs the key without one.")
             .arg(protectedKey)},
        {certificateFile, otherKey,
         QStringLiteral("The private key in %1 does not belong to the certificate in %2.")
             .arg(otherKey, certificateFile)},
        {expiredFile, keyFile,
         QStringLiteral("The certificate in %1 expired on 2026-03-02 11:59 UTC.").arg(expiredFile)},
        {notYetFile, keyFile,
         QStringLiteral("The certificate in %1 is not valid before 2026-03-02 12:01 UTC.")
             .arg(notYetFile)},
    };
    auto service = newService();
    ASSERT_TRUE(service->setPort(port));
    ASSERT_TRUE(service->setEnabled(true));
    const QString key = service->key();
    const QList<QStringList> before = storedRow();
    // Each refusal must leave everything as it was: no changed signal, still plain, the row
    // unchanged, and the old key still accepted.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message.toStdString());
        int changes = 0;
        // The connection is kept so it can be removed before the next case. Otherwise the lambda,
        // which captures the local `changes`, would outlive that variable.
        const auto counting =
            QObject::connect(service.get(), &RemotePanelService::changed, [&] { ++changes; });

        EXPECT_EQ(service->useHttps(each.certificate, each.key), each.message);

        QObject::disconnect(counting);
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(service->isSecure());
        EXPECT_EQ(storedRow(), before);
        EXPECT_EQ(logIn(key).first, 303) << "still served as before";
    }
}

TEST_F(RemotePanelServiceTest, FilesNoLongerUsableAtStartAreReportedAndNothingIsServedInClear) {
    const auto [certificateFile, keyFile] = certificate.writePemFiles(files.path());
    QString key;
    {
        auto service = newService();
        ASSERT_TRUE(service->setPort(port));
        ASSERT_TRUE(service->setEnabled(true));
        ASSERT_EQ(service->useHttps(certificateFile, keyFile), QString());
        key = service->key();
    }
    // A month and a day later.
    test.clock.advance(31LL * 24 * 3600 * 1000);
    auto service = newService();

    service->start();

    // With its files no longer valid, start serves nothing at all rather than falling back to
    // plain http. The setting itself stays enabled.
    EXPECT_FALSE(service->isServing());
    EXPECT_EQ(service->problem(),
              QStringLiteral("The remote panel is not served: The certificate in %1 expired on "
                             "2026-04-01 12:00 UTC.")
                  .arg(certificateFile));
    EXPECT_TRUE(service->setting().enabled);
    // Neither http nor https gets an answer, so the key is never offered to a server in clear.
    EXPECT_EQ(logIn(key).first, 0);
    EXPECT_EQ(logIn(key, certificate.certificate()).first, 0);
}

TEST_F(RemotePanelServiceTest, ATableFromBeforeTheLaterColumnsStillWorks) {
    const QString settingsFile = dataHome.filePath("Quillmere/Tavrel/Tavrel_Data.rsd");
    const QString key = AccessKey::make();
    // Creates the table in its older three-column form, with no session-fingerprint or certificate
    // columns, and stores an enabled row for the key.
    SettingsFile::execute(
        settingsFile,
        {"create table RemotePanel (Enabled Boolean, Port Integer, KeyFingerprint Text)",
         QStringLiteral("insert into RemotePanel values (1, %1, '%2')")
             .arg(port)
             .arg(fingerprintOf(key))});
    auto service = newService();
    service->start();
    ASSERT_TRUE(service->isServing());
    EXPECT_FALSE(service->isSecure());
    // A key stored under the older table still logs in over plain http.
    EXPECT_EQ(logIn(key).first, 303);

    const auto [certificateFile, keyFile] = certificate.writePemFiles(files.path());
    ASSERT_EQ(service->useHttps(certificateFile, keyFile), QString());

    // After useHttps the row has all six columns. The session-fingerprint column stays empty
    // because nothing in these calls wrote it.
    EXPECT_EQ(storedRow(), QList<QStringList>({{"1", QString::number(port), fingerprintOf(key), "",
                                                certificateFile, keyFile}}));
    EXPECT_EQ(logIn(key, certificate.certificate()).first, 303);
}

} // namespace
