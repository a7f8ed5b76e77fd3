/*
 * Runs UpdateCheck's start-up and menu checks end to end against a loopback HttpTestServer. Each
 * test builds a Check, whose constructor points the update services at that server, sets the
 * server's behaviour from a Server mode, and replaces the installer's open and quit hooks with
 * lambdas that only record their arguments. ScriptedDialogs stands in for the product's windows: a
 * test registers an onModal handler that clicks a button, then reads back the messages shown and
 * how many modal windows opened. A start-up check must stay silent on every failure, while a menu
 * check reports each outcome.
 */
#include "gui/UpdateCheck.h"

#include "EventWait.h"
#include "HttpTestServer.h"
#include "Printing.h"
#include "ScopedEnvironment.h"
#include "ScriptedDialogs.h"
#include "TestDocuments.h"
#include "TestSigner.h"
#include "gui/Pictures.h"
#include "gui/UpdaterWindow.h"
#include "update/AppVersion.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Path the servers answer on; Check gives the services only the folder part, and the check asks
// for Tavrel.xml inside it.
const QString kDocumentPath = "/Tavrel_II_files/Tavrel.xml";
const QString kMostRecent = "You have the most recent version of Tavrel.";
const QString kConnectionError =
    "Unable to connect to the update server.  Please check your internet connection.";
// Build number of the running application: a reply naming kRunning is up to date, and any higher
// build is newer.
const qint32 kRunning = AppVersion::running().buildNumber;

// Each mode selects one branch of Check's constructor; NotHttps and TlsToPlainHttp change the
// address the services use rather than only what the server sends.
enum class Server { Serves, Trickles, Silent, HangsUp, CutsShort, Down, TlsToPlainHttp, NotHttps };

// One table row: the name shown by SCOPED_TRACE, the server mode, and the body to serve, which is
// empty for modes that send none.
struct Case {
    const char* name;
    Server server;
    QByteArray reply;
};

// A check from start-up or from the menu against the loopback server, with the product's
// windows shown through scripted dialogs.
struct Check {
    // Declared first so it is constructed before the constructor body reads its base URL.
    HttpTestServer server;
    ScriptedDialogs dialogs;
    Pictures pictures{TAVREL_SOURCE_DIR "/resources"};
    UpdateServices services;
    // Files handed to the installer's open hook, in order.
    QStringList opened;
    // Exit codes handed to the quit hook, in order.
    QList<int> quits;

    explicit Check(Server mode = Server::Serves, const QByteArray& reply = {},
                   HttpTestServer::Scheme scheme = HttpTestServer::Scheme::Http)
        : server(scheme) {
        services.serverAddress = server.baseUrl() + "/Tavrel_II_files";
        // Inactivity, overall and size limits, in the order UpdateFetcherTest's cases name them;
        // the last is 1 MiB, or 1048576 bytes.
        services.limits = {300ms, 1500ms, 1024 * 1024};
        // Records the file and reports success, so the check carries on as if the installer had
        // opened.
        services.installer.open = [this](const QString& file) {
            opened.append(file);
            return true;
        };
        // Records the exit code instead of ending the application.
        services.installer.quit = [this](int code) { quits.append(code); };
        switch (mode) {
        case Server::Serves:
            server.serve(kDocumentPath, reply);
            break;
        case Server::Trickles:
            server.trickle(kDocumentPath, reply, 20ms);
            break;
        case Server::Silent:
            server.silence(kDocumentPath);
            break;
        case Server::HangsUp:
            server.closeAtOnce(kDocumentPath);
            break;
        case Server::CutsShort:
            // Sends only the first half of the reply, for example 100 bytes of a 200-byte
            // document.
            server.cut(kDocumentPath, reply, reply.size() / 2);
            break;
        case Server::Down:
            // Stopped before the check starts, so the connection is refused.
            server.stop();
            break;
        case Server::TlsToPlainHttp:
            // The handshake meets a server that speaks no TLS.
            server.serve(kDocumentPath, reply);
            // Only the scheme changes; host, port and folder stay those of the plain-http server.
            services.serverAddress.replace("http://", "https://");
            break;
        case Server::NotHttps:
            // A plain-http address off this machine, which the fetcher refuses without asking; no
            // server behaviour is set for this mode.
            services.serverAddress = "http://192.0.2.1/Tavrel_II_files";
            break;
        }
    }

    // True when the check ended in the application's quit.
    bool atStartup() { return UpdateCheck::atStartup(dialogs, pictures, services); }
    // Returns nothing; the outcome is read from the dialogs and the recorded hooks.
    void fromMenu() { UpdateCheck::fromMenu(dialogs, pictures, services); }
};

QByteArray documentWith(const QString& entries) {
    return TestDocuments::document(entries);
}

// The only entry names another application, so nothing matches the running one even at a high
// build.
QByteArray otherApplicationOnly() {
    TestDocuments::Entry entry;
    entry.appName = "Tavrel Lite";
    entry.buildVersion = 99;
    return documentWith(TestDocuments::entry(entry));
}

// A newer build whose Changes element is empty, which UpdateDocument treats as an EmptyElement
// failure rather than an offer.
QByteArray emptyChanges() {
    TestDocuments::Entry entry;
    entry.buildVersion = kRunning + 1;
    entry.changes = "";
    return documentWith(TestDocuments::entry(entry));
}

// Whether the reply is up to date, broken, slow, cut off or never comes, and even when it names a
// newer build it cannot deliver, a start-up check returns false and shows neither a message nor a
// window.
TEST(UpdateCheckTest, AtStartupNothingIsShownWhateverTheServerDoes) {
    const QList<Case> cases = {
        {"up to date", Server::Serves, documentWith(TestDocuments::entryForBuild(kRunning))},
        {"an empty Changes", Server::Serves, emptyChanges()},
        {"not well-formed", Server::Serves, "<Updates>"},
        {"a trickle", Server::Trickles, documentWith(TestDocuments::entryForBuild(kRunning + 1))},
        {"silence", Server::Silent, {}},
        {"hangs up", Server::HangsUp, {}},
        {"cut short", Server::CutsShort, documentWith(TestDocuments::entryForBuild(kRunning + 1))},
        {"down", Server::Down, {}},
        {"no TLS", Server::TlsToPlainHttp,
         documentWith(TestDocuments::entryForBuild(kRunning + 1))},
        {"not https", Server::NotHttps, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Check check(c.server, c.reply);
        EXPECT_FALSE(check.atStartup());
        EXPECT_EQ(check.dialogs.messages(), QStringList());
        EXPECT_EQ(check.dialogs.modalCount(), 0);
    }
}

// Each row pairs a server case with the exact messages expected. A failed fetch or an empty
// element reads as a connection error, a complete reply that is not XML reads as up to date, and a
// document naming only other applications shows nothing at all.
TEST(UpdateCheckTest, FromTheMenuEveryOutcomeIsTold) {
    struct MenuCase {
        Case check;
        QStringList messages;
    };
    const QList<MenuCase> cases = {
        {{"up to date", Server::Serves, documentWith(TestDocuments::entryForBuild(kRunning))},
         {kMostRecent}},
        {{"an empty Changes", Server::Serves, emptyChanges()}, {kConnectionError}},
        {{"not https", Server::NotHttps, {}}, {kConnectionError}},
        {{"a complete reply that is no XML", Server::Serves, "<html><body>Oops</html>"},
         {kMostRecent}},
        {{"only other applications", Server::Serves, otherApplicationOnly()}, {}},
        // No whole reply came back, so nobody can say whether a newer build exists.
        {{"down", Server::Down, {}}, {kConnectionError}},
        {{"hangs up", Server::HangsUp, {}}, {kConnectionError}},
        {{"cut short", Server::CutsShort, documentWith(TestDocuments::entryForBuild(kRunning + 1))},
         {kConnectionError}},
        {{"silence", Server::Silent, {}}, {kConnectionError}},
        {{"a trickle", Server::Trickles, documentWith(TestDocuments::entryForBuild(kRunning + 1))},
         {kConnectionError}},
        {{"no TLS", Server::TlsToPlainHttp,
          documentWith(TestDocuments::entryForBuild(kRunning + 1))},
         {kConnectionError}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.check.name);
        Check check(c.check.server, c.check.reply);
        check.fromMenu();
        EXPECT_EQ(check.dialogs.messages(), c.messages);
        // No row opens the update window, since none offers a usable newer build.
        EXPECT_EQ(check.dialogs.modalCount(), 0);
    }
}

// Build kRunning + 4 opens the update window once from either entry point. The handler records the
// version label and whether the logo loaded, then clicks Skip so the modal call returns.
TEST(UpdateCheckTest, BothChecksOfferANewerBuildInTheUpdateWindow) {
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "from the menu" : "at start-up");
        Check check(Server::Serves, documentWith(TestDocuments::entryForBuild(kRunning + 4)));
        QString offered;
        bool hasLogo = false;
        check.dialogs.onModal([&](QDialog* window) {
            offered = window->findChild<QLabel*>("NewVersionText")->text();
            hasLogo = !window->findChild<QLabel*>("AppIcon")->pixmap().isNull();
            window->findChild<QPushButton*>("SkipButton")->click();
        });

        // The start-up check must still return false here, because skipping does not quit.
        if (fromMenu)
            check.fromMenu();
        else
            EXPECT_FALSE(check.atStartup());

        EXPECT_EQ(check.dialogs.modalCount(), 1);
        // TestDocuments' defaults make this 1.2.0 followed by the build number.
        EXPECT_EQ(offered, QString("1.2.0.%1").arg(kRunning + 4));
        EXPECT_TRUE(hasLogo);
        EXPECT_EQ(check.dialogs.messages(), QStringList());
    }
}

// Drives VersionChecker directly with the window UpdateCheck builds: Skip makes the check return
// the offered build, while LeftButton makes it return 0.
TEST(UpdateCheckTest, SkipInTheWindowReturnsTheOfferedBuild) {
    Check check(Server::Serves, documentWith(TestDocuments::entryForBuild(kRunning + 4)));
    check.dialogs.onModal(
        [](QDialog* window) { window->findChild<QPushButton*>("SkipButton")->click(); });
    VersionChecker checker("Tavrel", check.services.serverAddress, QPixmap());
    checker.setOfferWindow(UpdateCheck::updaterWindow(check.dialogs, check.services.installer));

    EXPECT_EQ(checker.checkForNewVersion(false, 0), kRunning + 4);

    // The second check asks the same server again; only the button the handler clicks is
    // different.
    check.dialogs.onModal(
        [](QDialog* window) { window->findChild<QPushButton*>("LeftButton")->click(); });
    EXPECT_EQ(checker.checkForNewVersion(false, 0), 0);
}

// TMPDIR points at a fresh folder, so the download lands where the test can list it. The installer
// comes from a second loopback server, and the signature check uses the test signer's public key.
TEST(UpdateCheckTest, ASignedInstallerGoesToTheTemporaryFolderIsOpenedAndEndsTheApplication) {
    QTemporaryDir temporary;
    ScopedEnvironment environment;
    environment.set("TMPDIR", temporary.path());

    const TestSigner signer;
    // Eleven bytes repeated 500 times, 5500 bytes in all.
    const QByteArray installer = QByteArray("disk image ").repeated(500);
    HttpTestServer downloads;
    downloads.serve("/files/Setup.dmg", installer);
    TestDocuments::Entry entry;
    entry.buildVersion = kRunning + 1;
    entry.download = downloads.baseUrl() + "/files/Setup.dmg";
    // The signature covers exactly the bytes served, so the downloaded file can pass verification.
    entry.signature = signer.sign(installer);
    Check check(Server::Serves, documentWith(TestDocuments::entry(entry)));
    check.services.installer.publicKey = signer.publicKey();
    // RightButton starts the download. The handler then waits until the open hook has run or the
    // label's text changes from what it showed just after the click.
    check.dialogs.onModal([&](QDialog* window) {
        window->findChild<QPushButton*>("RightButton")->click();
        auto* notice = window->findChild<QLabel*>("DownloadLabel");
        const QString quitNotice = notice->text();
        waitUntil([&] { return !check.opened.isEmpty() || notice->text() != quitNotice; });
    });

    check.fromMenu();

    // The saved name is MacInstaller.dmg although the address ends in Setup.dmg, so the name does
    // not come from the download URL.
    EXPECT_EQ(check.opened, QStringList{QDir(temporary.path()).filePath("MacInstaller.dmg")});
    // One quit, with code 0, follows the opened installer.
    EXPECT_EQ(check.quits, QList<int>{0});
    EXPECT_EQ(check.dialogs.messages(), QStringList());
}

// The update document comes over https while the installer address is plain http on loopback. The
// download is refused before any request, so the download server logs nothing and the temporary
// folder stays empty.
TEST(UpdateCheckTest, AnHttpsUpdateServerCannotOfferAnInstallerOverPlainHttp) {
    QTemporaryDir temporary;
    ScopedEnvironment environment;
    environment.set("TMPDIR", temporary.path());

    const TestSigner signer;
    const QByteArray installer = QByteArray("disk image ").repeated(500);
    HttpTestServer downloads;
    downloads.serve("/files/Setup.dmg", installer);
    TestDocuments::Entry entry;
    entry.buildVersion = kRunning + 1;
    entry.download = downloads.baseUrl() + "/files/Setup.dmg";
    entry.signature = signer.sign(installer);
    Check check(Server::Serves, documentWith(TestDocuments::entry(entry)),
                HttpTestServer::Scheme::Https);
    check.services.installer.publicKey = signer.publicKey();
    QString shown;
    check.dialogs.onModal([&](QDialog* window) {
        auto* notice = window->findChild<QLabel*>("DownloadLabel");
        // Captured before the click, so any change the click causes ends the wait.
        const QString quitNotice = notice->text();
        window->findChild<QPushButton*>("RightButton")->click();
        waitUntil([&] { return !check.opened.isEmpty() || notice->text() != quitNotice; });
        shown = notice->text();
    });

    check.fromMenu();

    EXPECT_EQ(check.dialogs.modalCount(), 1);
    EXPECT_EQ(shown, "The installer's address is not secure (https), so it was not downloaded.");
    EXPECT_EQ(check.opened, QStringList());
    EXPECT_EQ(downloads.requests(), QStringList());
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::Files), QStringList());
}

// The modal handler calls fromMenu again while the window is still open; that nested call shows no
// second window and sends no second request.
TEST(UpdateCheckTest, ACheckIsNotStartedAgainWhileItsWindowIsOpen) {
    Check check(Server::Serves, documentWith(TestDocuments::entryForBuild(kRunning + 1)));
    check.dialogs.onModal([&](QDialog*) { check.fromMenu(); });

    check.fromMenu();

    EXPECT_EQ(check.dialogs.modalCount(), 1);
    EXPECT_EQ(check.server.requests().size(), 1);
    EXPECT_EQ(check.dialogs.messages(), QStringList());
}

} // namespace
