/*
 * Tests the window that offers a new version, then downloads, verifies and opens its installer.
 * Each test builds an Offer: a loopback server, a signer whose public key the window is given, a
 * temporary download folder, and recorders in place of opening a file and quitting the
 * application. A typical test serves bytes, opens the window on a URL and signature, and presses
 * Download. It then waits until either the installer was opened or the notice under the progress
 * bar changed. Finally it checks the label, the buttons, the recorders and what is left in the
 * folder. The static helpers for the file name and the percentage are checked directly.
 */
#include "gui/UpdaterWindow.h"

#include "EventWait.h"
#include "HttpTestServer.h"
#include "Printing.h"
#include "TestSigner.h"
#include "update/AppVersion.h"
#include "update/UpdateDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Both the label's starting text and its text after a successful download, so downloadEnded treats
// any other text as a reported failure.
const QString kQuitNotice = "Tavrel will quit and automatically start the "
                            "installer when the download is complete.";
const QString kNotFound = "The download file was not found.  Be sure it is located in the "
                          "location specified in the XML file on the server.";
const QString kNotVerified = "The downloaded installer could not be verified, so it was not "
                             "opened and has been deleted.";
const QString kNotSecure =
    "The installer's address is not secure (https), so it was not downloaded.";
const QString kTooLarge = "The download was stopped because the server sent more data than "
                          "expected, so it was not opened and has been deleted.";
const QString kStalled = "The download was stopped because the server stopped sending data, so "
                         "it was not opened and has been deleted.";

// Eleven bytes repeated 300 times make a 3300-byte body. Tests sign exactly these bytes, so
// changing any one of them must make verification fail.
const QByteArray kInstaller = QByteArray("disk image ").repeated(300);

// An update window over a loopback server and a private download folder, with
// the opener and the quit of the application replaced by recorders. The update
// server is the loopback one, as in the test builds; tests that need another
// change `updateServer` or `installer` before open().
struct Offer {
    // The loopback server's own address becomes the update server, which is what lets the window
    // accept plain http from this machine in most tests.
    explicit Offer(HttpTestServer::Scheme scheme = HttpTestServer::Scheme::Http) : server(scheme) {
        updateServer = server.baseUrl() + "/Tavrel_II_files";
        installer.publicKey = signer.publicKey();
        // The file is read at once, while it still exists, so openedBytes holds what was actually
        // handed to the system. Returning systemOpensIt lets a test act as if no program could
        // open the installer.
        installer.open = [this](const QString& file) {
            opened.append(file);
            QFile opening(file);
            if (opening.open(QIODevice::ReadOnly))
                openedBytes = opening.readAll();
            return systemOpensIt;
        };
        // Only the exit code is recorded; a successful download is expected to leave exactly one
        // quit with code 0.
        installer.quit = [this](int code) { quits.append(code); };
    }

    HttpTestServer server;
    TestSigner signer;
    QTemporaryDir folder;
    QString updateServer;
    InstallerServices installer;
    // Whether the system finds a program for the installer.
    bool systemOpensIt = true;
    QStringList opened;
    QByteArray openedBytes;
    QList<int> quits;
    // Created by open(); until then the control helpers below have nothing to search.
    std::unique_ptr<UpdaterWindow> window;

    void open(const QString& url, const QString& signature, bool useActualFilename = false) {
        window =
            std::make_unique<UpdaterWindow>("1.2.0.9", "Faster switching.\nNew icons.", url,
                                            "Tavrel", QPixmap(), folder.path(), useActualFilename);
        window->setDownloadSignature(signature);
        window->setInstallerServices(installer);
        window->setUpdateServer(updateServer);
    }

    // Controls are found by object name. EXPECT_NE records a failure naming the control but still
    // returns null, so a misnamed control fails the test and then crashes the caller.
    template <typename Control> Control* control(const char* name) const {
        Control* found = window->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    // isVisibleTo answers for the window even when the window itself was never shown, which is the
    // case in most tests.
    bool shows(const char* name) const { return control<QWidget>(name)->isVisibleTo(window.get()); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    int progress() const { return control<QProgressBar>("DownloadProgress")->value(); }

    // RightButton is the one labelled Download.
    void pressDownload() { button("RightButton")->click(); }
    // Until the installer was opened or the notice gave way to an error.
    bool downloadEnded() {
        // An error replaces the notice, while success keeps it and records a path. Either
        // condition ends the wait, and callers assert that one of them came true.
        return waitUntil(
            [&] { return !opened.isEmpty() || label("DownloadLabel") != kQuitNotice; });
    }
    // Lists only file names, so a leftover partial or rejected installer shows up as a name here.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files); }
};

// Checks the fixed 600 by 366 size, every control's geometry and text, and the starting state:
// notice and progress hidden, bar at 0 of 100, Download enabled.
TEST(UpdaterWindowTest, TheWindowOffersTheNewVersion) {
    Offer offer;
    offer.open("https://downloads.quillmere.example/MacInstaller.dmg", "");
    UpdaterWindow& window = *offer.window;

    EXPECT_EQ(window.windowTitle(), "Update Information");
    EXPECT_EQ(window.minimumSize(), QSize(600, 366));
    EXPECT_EQ(window.maximumSize(), QSize(600, 366));

    // Object names with their expected geometry relative to the window; the loop below compares
    // each pair.
    const QList<std::pair<const char*, QRect>> places = {
        {"AppIcon", {20, 14, 64, 64}},         {"UpdateLabel", {170, 14, 410, 20}},
        {"StaticText2", {170, 40, 100, 20}},   {"CurrentVersionText", {291, 40, 289, 20}},
        {"StaticText3", {170, 63, 100, 20}},   {"NewVersionText", {291, 63, 289, 20}},
        {"ChangesArea", {20, 95, 560, 181}},   {"InfoLabel", {20, 281, 560, 18}},
        {"DownloadLabel", {20, 302, 250, 30}}, {"DownloadProgress", {20, 338, 250, 20}},
        {"SkipButton", {296, 326, 80, 20}},    {"OKCancelControl1", {388, 311, 212, 55}},
    };
    for (const auto& [name, place] : places)
        EXPECT_EQ(offer.control<QWidget>(name)->geometry(), place) << name;

    EXPECT_EQ(offer.label("UpdateLabel"), "There is an update available for Tavrel.");
    EXPECT_TRUE(offer.control<QLabel>("UpdateLabel")->font().bold());
    EXPECT_EQ(offer.label("StaticText2"), "Your Version:");
    // The current version comes from AppVersion::running(), and the static runningVersion() must
    // report the same text.
    EXPECT_EQ(offer.label("CurrentVersionText"), AppVersion::running().text());
    EXPECT_EQ(UpdaterWindow::runningVersion(), AppVersion::running().text());
    EXPECT_EQ(offer.label("StaticText3"), "New Version:");
    EXPECT_EQ(offer.label("NewVersionText"), "1.2.0.9");
    EXPECT_EQ(offer.control<QTextEdit>("ChangesArea")->toPlainText(),
              "Faster switching.\nNew icons.");
    EXPECT_TRUE(offer.control<QTextEdit>("ChangesArea")->isReadOnly());
    EXPECT_EQ(offer.label("InfoLabel"), "If you are not ready to update now, you can check again "
                                        "later using File->Check for Updates.");
    EXPECT_EQ(offer.label("DownloadLabel"), kQuitNotice);
    EXPECT_FALSE(offer.shows("DownloadLabel"));
    EXPECT_FALSE(offer.shows("DownloadProgress"));
    EXPECT_EQ(offer.control<QProgressBar>("DownloadProgress")->maximum(), 100);
    EXPECT_EQ(offer.progress(), 0);
    EXPECT_EQ(offer.button("SkipButton")->text(), "&Skip");
    EXPECT_EQ(offer.button("RightButton")->text(), "Download");
    EXPECT_TRUE(offer.button("RightButton")->isEnabled());
    EXPECT_EQ(offer.button("LeftButton")->text(), "Cancel");
}

// The 128 by 32 logo is red on the left half and blue on the right. Stretched to 64 by 64, the
// pixel at (4,60) falls in red and (60,4) in blue. A copy scaled to keep the 4:1 shape would be 64
// by 16 and cover only rows 24 to 39, so both corner pixels would be missed.
TEST(UpdaterWindowTest, TheLogoIsStretchedOverItsCanvas) {
    QPixmap logo(128, 32);
    logo.fill(Qt::blue);
    QPainter(&logo).fillRect(0, 0, 64, 32, Qt::red);
    // An empty URL and folder are enough because nothing is downloaded.
    const UpdaterWindow window("1.2.0.9", "", "", "Tavrel", logo, "", false);

    const QImage drawn = window.findChild<QLabel*>("AppIcon")->grab().toImage();
    ASSERT_EQ(drawn.size(), QSize(64, 64));
    EXPECT_EQ(drawn.pixelColor(4, 60), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(60, 4), QColor(Qt::blue));
}

// Each case is bytes received, bytes expected, and the percentage shown. For example, 512 of 2048
// shows 25 and 1 of 3 shows 33. A total of zero or below shows 0 instead of dividing.
TEST(UpdaterWindowTest, TheProgressBarShowsThePercentageReceived) {
    const QList<std::tuple<qint64, qint64, int>> cases = {
        {512, 2048, 25}, {0, 0, 0}, {700, 0, 0}, {700, -1, 0}, {1, 3, 33}, {2048, 2048, 100},
    };
    UpdaterWindow window("1.2.0.9", "", "", "Tavrel", QPixmap(), "", false);
    auto* bar = window.findChild<QProgressBar*>("DownloadProgress");
    for (const auto& [received, total, shown] : cases) {
        // Presetting 50 proves that the 0 cases write the value rather than leave the bar alone.
        bar->setValue(50);
        window.transferProgressed(received, total);
        EXPECT_EQ(bar->value(), shown) << received << " of " << total;
    }
}

// With the flag set, the name is the last URL path segment with the query dropped. Without it, or
// when that segment is empty, ".", "..", missing, or holds an encoded backslash, the name is
// MacInstaller.dmg. The encoded "..%2F..%2Fevil.dmg" yields only "evil.dmg", with no folder part.
TEST(UpdaterWindowTest, TheInstallersFileName) {
    const QList<std::tuple<QString, bool, QString>> cases = {
        {"https://downloads.quillmere.example/files/Setup.dmg", true, "Setup.dmg"},
        {"https://downloads.quillmere.example/files/Setup.dmg", false, "MacInstaller.dmg"},
        {"https://downloads.quillmere.example/files/Setup.dmg?from=panel", true, "Setup.dmg"},
        {"https://downloads.quillmere.example/files/", true, "MacInstaller.dmg"},
        {"https://downloads.quillmere.example/files/..", true, "MacInstaller.dmg"},
        {"https://downloads.quillmere.example/files/.", true, "MacInstaller.dmg"},
        {"https://downloads.quillmere.example/files/..%2F..%2Fevil.dmg", true, "evil.dmg"},
        {"https://downloads.quillmere.example/files/a%5Cb.dmg", true, "MacInstaller.dmg"},
        {"https://downloads.quillmere.example", true, "MacInstaller.dmg"},
    };
    for (const auto& [url, useActual, name] : cases)
        EXPECT_EQ(UpdaterWindow::downloadFileName(url, useActual), name) << url.toStdString();
}

// useActualFilename is true here, so the file is saved and opened as Setup.dmg instead of the
// default name.
TEST(UpdaterWindowTest, ASignedInstallerIsOpenedAndTheApplicationQuits) {
    Offer offer;
    offer.server.serve("/files/Setup.dmg", kInstaller);
    offer.open(offer.server.baseUrl() + "/files/Setup.dmg", offer.signer.sign(kInstaller), true);

    offer.pressDownload();
    // Pressing Download shows the progress and notice at once and disables Download so a second
    // transfer cannot start.
    EXPECT_TRUE(offer.shows("DownloadProgress"));
    EXPECT_TRUE(offer.shows("DownloadLabel"));
    EXPECT_FALSE(offer.button("RightButton")->isEnabled());
    ASSERT_TRUE(offer.downloadEnded());

    EXPECT_EQ(offer.opened, QStringList{QDir(offer.folder.path()).filePath("Setup.dmg")});
    EXPECT_EQ(offer.openedBytes, kInstaller);
    EXPECT_EQ(offer.quits, QList<int>{0});
    EXPECT_EQ(offer.label("DownloadLabel"), kQuitNotice);
    EXPECT_EQ(offer.progress(), 100);
}

// The opener reports failure. The window must then name the saved file with native separators,
// stay open without quitting, and leave Cancel as the way out, after which the file is still
// intact.
TEST(UpdaterWindowTest, AnInstallerTheSystemCannotOpenIsKeptWhereTheOperatorIsToldAndNothingQuits) {
    Offer offer;
    offer.systemOpensIt = false;
    offer.server.serve("/files/Setup.dmg", kInstaller);
    offer.open(offer.server.baseUrl() + "/files/Setup.dmg", offer.signer.sign(kInstaller), true);
    QSignalSpy closed(offer.window.get(), &QDialog::finished);

    offer.pressDownload();
    ASSERT_TRUE(offer.downloadEnded());

    const QString installer = QDir(offer.folder.path()).filePath("Setup.dmg");
    EXPECT_EQ(offer.opened, QStringList{installer});
    EXPECT_EQ(offer.label("DownloadLabel"),
              "The installer was downloaded to " + QDir::toNativeSeparators(installer) +
                  " but could not be opened.  Open it yourself to install the update.");
    auto* notice = offer.control<QLabel>("DownloadLabel");
    // heightForWidth gives the height the wrapped text needs at the label's current width. If it
    // exceeds the label's height, part of the path is hidden.
    EXPECT_LE(notice->heightForWidth(notice->width()), notice->height()) << "the path is cut off";
    EXPECT_TRUE(offer.quits.isEmpty());
    EXPECT_EQ(closed.count(), 0);
    // Download again would only fetch the same file over the one the operator is told about.
    EXPECT_FALSE(offer.button("RightButton")->isEnabled());
    EXPECT_TRUE(offer.button("LeftButton")->isEnabled());

    offer.button("LeftButton")->click();

    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(offer.window->result(), QDialog::Rejected);
    QFile kept(installer);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), kInstaller);
    EXPECT_TRUE(offer.quits.isEmpty());
}

// For each case, the download must end with the expected message, nothing opened or quit, an empty
// folder and the window still open.
TEST(UpdaterWindowTest, AFailedDownloadIsReportedAndNothingIsOpened) {
    // An empty `served` leaves the path unserved, giving a 404. `secure` false sends the request
    // to another machine over plain http. `signedOriginal` false gives no signature.
    // `signedByOurKey` false signs with a second key the window does not know.
    struct Case {
        const char* name;
        QString path;
        QByteArray served;
        bool secure;
        bool signedOriginal;
        bool signedByOurKey;
        QString shown;
    };
    QByteArray tampered = kInstaller;
    // The signature is still made over the untouched kInstaller, so this single changed byte must
    // fail verification.
    tampered[100] = 'X';
    const QList<Case> cases = {
        {"a missing installer (404)", "/missing.dmg", {}, true, true, true, kNotFound},
        {"one byte changed", "/MacInstaller.dmg", tampered, true, true, true, kNotVerified},
        {"no signature", "/MacInstaller.dmg", kInstaller, true, false, true, kNotVerified},
        {"signed by another key", "/MacInstaller.dmg", kInstaller, true, true, false, kNotVerified},
        {"plain http to another machine", "/MacInstaller.dmg", kInstaller, false, true, true,
         kNotSecure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer offer;
        if (!c.served.isEmpty())
            offer.server.serve(c.path, c.served);
        const TestSigner stranger;
        const QString signature = !c.signedOriginal  ? QString()
                                  : c.signedByOurKey ? offer.signer.sign(kInstaller)
                                                     : stranger.sign(kInstaller);
        // The other machine's address is never contacted: the request count below expects zero
        // loopback requests here and exactly one in every other case.
        const QString base = c.secure ? offer.server.baseUrl() : QString("http://192.0.2.1");
        offer.open(base + c.path, signature);
        QSignalSpy closed(offer.window.get(), &QDialog::finished);

        offer.pressDownload();
        ASSERT_TRUE(offer.downloadEnded());

        EXPECT_EQ(offer.label("DownloadLabel"), c.shown);
        EXPECT_TRUE(offer.shows("DownloadProgress"));
        EXPECT_FALSE(offer.button("RightButton")->isEnabled());
        EXPECT_TRUE(offer.opened.isEmpty());
        EXPECT_TRUE(offer.quits.isEmpty());
        // Even a fully received file that failed verification is removed from the folder.
        EXPECT_EQ(offer.filesInFolder(), QStringList());
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(offer.server.requests().size(), c.secure ? 1 : 0);
    }
}

// Cancel and Skip are each pressed mid-transfer, once progress is above zero and the partial file
// exists. Closing must happen within the click, remove the partial file, and make the server see
// the connection dropped. skipped() must be true only for Skip.
TEST(UpdaterWindowTest, CancelOrSkipDuringATransferStopsItAndDeletesThePartialFile) {
    for (const char* leaveBy : {"LeftButton", "SkipButton"}) {
        SCOPED_TRACE(leaveBy);
        Offer offer;
        // The slow trickle keeps the transfer running long enough to be interrupted.
        offer.server.trickle("/MacInstaller.dmg", kInstaller, 5ms);
        offer.open(offer.server.baseUrl() + "/MacInstaller.dmg", offer.signer.sign(kInstaller));
        QSignalSpy abandoned(&offer.server, &HttpTestServer::transferAbandoned);
        QSignalSpy closed(offer.window.get(), &QDialog::finished);

        offer.pressDownload();
        ASSERT_TRUE(waitUntil([&] { return offer.progress() > 0; }));
        EXPECT_EQ(offer.filesInFolder(), QStringList{"MacInstaller.dmg"});
        offer.button(leaveBy)->click();

        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(offer.window->skipped(), QString(leaveBy) == "SkipButton");
        EXPECT_EQ(offer.filesInFolder(), QStringList());
        EXPECT_TRUE(waitUntil([&] { return abandoned.count() == 1; }));
        EXPECT_TRUE(offer.opened.isEmpty());
        // Leaving is not reported as an error; the notice keeps its starting text.
        EXPECT_EQ(offer.label("DownloadLabel"), kQuitNotice);
    }
}

// close() plays the role of the title bar's close box. It must act like Cancel: window hidden, not
// skipped, result Rejected, partial file removed. No signature is needed because the transfer
// never completes.
TEST(UpdaterWindowTest, TheCloseBoxIsCancel) {
    Offer offer;
    offer.server.trickle("/MacInstaller.dmg", kInstaller, 5ms);
    offer.open(offer.server.baseUrl() + "/MacInstaller.dmg", "");
    offer.window->show();
    offer.pressDownload();
    ASSERT_TRUE(waitUntil([&] { return offer.progress() > 0; }));

    offer.window->close();

    EXPECT_FALSE(offer.window->isVisible());
    EXPECT_FALSE(offer.window->skipped());
    EXPECT_EQ(offer.window->result(), QDialog::Rejected);
    EXPECT_EQ(offer.filesInFolder(), QStringList());
}

// Each case sets a byte ceiling and a 200 ms inactivity limit, serves the installer in a different
// way, and expects either a normal open or the too-large or stalled message.
TEST(UpdaterWindowTest, ADownloadPastItsLimitsIsStoppedDeletedAndNeverOpened) {
    struct Case {
        const char* name;
        std::function<void(HttpTestServer&)> serve;
        qint64 maxBytes;
        // The quit notice stays when the installer was opened.
        QString shown;
        // The server still had bytes to send when the window let go of the
        // connection.
        bool cutOff;
    };
    const QString path = "/MacInstaller.dmg";
    // One mebibyte, so in these cases only a length mismatch or silence can stop the download.
    const qint64 roomy = 1024 * 1024;
    // 3300, the installer's size; "exact - 1" puts the ceiling one byte below it.
    const qint64 exact = kInstaller.size();
    const QList<Case> cases = {
        {"exactly its Content-Length", [&](HttpTestServer& s) { s.serve(path, kInstaller); }, exact,
         kQuitNotice, false},
        {"exactly the ceiling, unannounced",
         [&](HttpTestServer& s) { s.chunked(path, kInstaller); }, exact, kQuitNotice, false},
        {"an endless body stops at the ceiling",
         [&](HttpTestServer& s) { s.endless(path, QByteArray(4096, 'x')); }, 64 * 1024, kTooLarge,
         true},
        {"more bytes than the Content-Length announced",
         [&](HttpTestServer& s) { s.chunked(path, kInstaller, 1000); }, roomy, kTooLarge, false},
        {"more bytes than the ceiling, unannounced",
         [&](HttpTestServer& s) { s.chunked(path, kInstaller); }, exact - 1, kTooLarge, false},
        {"a Content-Length past the ceiling",
         [&](HttpTestServer& s) { s.stall(path, kInstaller, 10); }, exact - 1, kTooLarge, true},
        {"a server that stops sending", [&](HttpTestServer& s) { s.stall(path, kInstaller, 1000); },
         roomy, kStalled, true},
        {"a server that never answers", [&](HttpTestServer& s) { s.silence(path); }, roomy,
         kStalled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer offer;
        c.serve(offer.server);
        offer.installer.maxBytes = c.maxBytes;
        offer.installer.inactivity = 200ms;
        offer.open(offer.server.baseUrl() + path, offer.signer.sign(kInstaller));
        QSignalSpy cutOff(&offer.server, &HttpTestServer::transferAbandoned);
        QSignalSpy closed(offer.window.get(), &QDialog::finished);

        offer.pressDownload();
        ASSERT_TRUE(offer.downloadEnded());

        EXPECT_EQ(offer.label("DownloadLabel"), c.shown);
        // The successful cases stop here, since the remaining checks describe a failure.
        if (c.shown == kQuitNotice) {
            EXPECT_EQ(offer.openedBytes, kInstaller);
            EXPECT_EQ(offer.quits, QList<int>{0});
            continue;
        }
        EXPECT_TRUE(offer.opened.isEmpty());
        EXPECT_TRUE(offer.quits.isEmpty());
        EXPECT_EQ(offer.filesInFolder(), QStringList());
        EXPECT_TRUE(offer.shows("DownloadProgress"));
        EXPECT_FALSE(offer.button("RightButton")->isEnabled());
        EXPECT_EQ(closed.count(), 0);
        if (c.cutOff) {
            // The server's signal can arrive after the window has already reported the error, so
            // it is waited for.
            EXPECT_TRUE(waitUntil([&] { return cutOff.count() == 1; }));
        }
    }
}

// The server stalls after 1000 bytes, which keeps the transfer open while the file and the reply
// are inspected.
TEST(UpdaterWindowTest, TheInstallerGoesToDiskAsItArrives) {
    Offer offer;
    offer.server.stall("/MacInstaller.dmg", kInstaller, 1000);
    offer.open(offer.server.baseUrl() + "/MacInstaller.dmg", offer.signer.sign(kInstaller));
    const QString file = QDir(offer.folder.path()).filePath("MacInstaller.dmg");

    offer.pressDownload();

    // Still downloading, and what has arrived is in the file, not in memory.
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(file).size() == 1000; }))
        << QFileInfo(file).size();
    EXPECT_EQ(offer.label("DownloadLabel"), kQuitNotice);
    // The transfer's reply is a child of the window, and there must be only one.
    const QList<QNetworkReply*> transfers = offer.window->findChildren<QNetworkReply*>();
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_EQ(transfers.first()->bytesAvailable(), 0);
    // Qt reads ahead of us only this far, however fast the server sends.
    EXPECT_GT(transfers.first()->readBufferSize(), 0);
    EXPECT_LE(transfers.first()->readBufferSize(), 1024 * 1024);
}

// Plain http is accepted only when the offer comes directly from a plain-http loopback server that
// is also the update server, and https is accepted only when its redirect stays on https. Any
// redirect to plain http, and plain http against the built-in update server, is refused without
// contacting the plain server.
TEST(UpdaterWindowTest, PlainHttpOnlyWhenTheUpdateServerIsItselfPlainHttpOnThisMachine) {
    using Scheme = HttpTestServer::Scheme;
    enum class Offered { FromPlainHttp, RedirectedToPlainHttp, RedirectedToHttps };
    struct Case {
        const char* name;
        // The update server the offer came from: the loopback one (of this scheme),
        // or the build's own.
        Scheme updateServer;
        bool builtInServer;
        Offered offered;
        bool opened;
    };
    const QList<Case> cases = {
        {"from plain http on this machine, the update server too", Scheme::Http, false,
         Offered::FromPlainHttp, true},
        {"from plain http on this machine, the built-in update server", Scheme::Http, true,
         Offered::FromPlainHttp, false},
        {"https redirected to plain http on this machine", Scheme::Https, false,
         Offered::RedirectedToPlainHttp, false},
        {"plain http redirected to plain http, both on this machine", Scheme::Http, false,
         Offered::RedirectedToPlainHttp, false},
        {"https redirected to https", Scheme::Https, false, Offered::RedirectedToHttps, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer offer(c.updateServer);
        // A second loopback server, plain http as the case names say, serving the installer and
        // receiving the redirected requests.
        HttpTestServer plain;
        plain.serve("/MacInstaller.dmg", kInstaller);
        offer.server.serve("/MacInstaller.dmg", kInstaller);
        // /moved.dmg redirects either to the plain server or back to the offer server itself.
        offer.server.redirect("/moved.dmg", c.offered == Offered::RedirectedToPlainHttp
                                                ? plain.baseUrl() + "/MacInstaller.dmg"
                                                : offer.server.baseUrl() + "/MacInstaller.dmg");
        if (c.builtInServer)
            offer.updateServer = UpdateDefaults::baseUrl();
        offer.open(c.offered == Offered::FromPlainHttp ? plain.baseUrl() + "/MacInstaller.dmg"
                                                       : offer.server.baseUrl() + "/moved.dmg",
                   offer.signer.sign(kInstaller));

        offer.pressDownload();
        ASSERT_TRUE(offer.downloadEnded());

        if (c.opened) {
            EXPECT_EQ(offer.openedBytes, kInstaller);
            EXPECT_EQ(offer.quits, QList<int>{0});
        } else {
            EXPECT_EQ(offer.label("DownloadLabel"), kNotSecure);
            EXPECT_TRUE(offer.opened.isEmpty());
            EXPECT_EQ(offer.filesInFolder(), QStringList());
            // The plain server received no request, so each refusal happened before connecting,
            // including for a redirect target.
            EXPECT_EQ(plain.requests(), QStringList());
        }
    }
}

} // namespace
