/*
 * Tests the panel's start when an update check runs first against a local HttpTestServer. The
 * first test tries four failing server behaviours under short limits. It checks that start-up
 * shows nothing and still opens the port and restores the device. InstallerAtStartTest serves a
 * signed newer build and clicks through the offer in an onModal hook. An opened installer quits
 * before any port exists, while one that cannot be opened lets the start go on.
 */
#include "EventWait.h"
#include "FakeLine.h"
#include "HttpTestServer.h"
#include "PanelFixture.h"
#include "Printing.h"
#include "ScopedEnvironment.h"
#include "TestDocuments.h"
#include "TestSigner.h"
#include "update/AppVersion.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;

using StartupUpdateCheckTest = PanelFixture;

// Start-up waits for the update check, shows nothing whatever the server does, and only then
// opens the serial port and restores the device.
TEST_F(StartupUpdateCheckTest, AServerThatFailsHoldsStartUpOnlyWithinItsLimitsAndShowsNothing) {
    // The path the update check requests under serverAddress; each case makes the server misbehave
    // on it.
    const QString document = QStringLiteral("/Tavrel_II_files/Tavrel.xml");
    struct Case {
        const char* what;
        std::function<void(HttpTestServer&)> behave;
    };
    const QList<Case> cases = {
        {"trickles for ever",
         [&](HttpTestServer& s) { s.trickle(document, QByteArray(4096, 'x'), 20ms); }},
        {"never answers", [&](HttpTestServer& s) { s.silence(document); }},
        {"hangs up", [&](HttpTestServer& s) { s.closeAtOnce(document); }},
        {"has no document", [&](HttpTestServer& s) { s.serve(document, "not here", 404); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpTestServer server;
        c.behave(server);
        updates.serverAddress = server.baseUrl() + "/Tavrel_II_files";
        updates.limits.inactivity = 200ms;
        updates.limits.overall = 600ms;
        qsizetype requestsWhenThePortWasMade = -1;
        // The factory records how many requests the server had seen when the port was made; the
        // value stays -1 if no port is made.
        test.platform.newSerialPort = [&] {
            requestsWhenThePortWasMade = server.requests().size();
            return std::make_unique<RecordingSerialPort>(test.line, test.clock);
        };
        // One fixture serves every case, so the records of earlier cases are dropped before each
        // start.
        test.dialogs.clear();
        test.line.clear();

        start();

        // Qt asks once more when a server hangs up before answering.
        EXPECT_GE(requestsWhenThePortWasMade, 1) << "the check came first";
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
        EXPECT_EQ(test.dialogs.modalCount(), 0);
        ASSERT_FALSE(test.line.commands.isEmpty());
        // Each case checks the same first command, so no server failure changes how the device
        // restore begins.
        EXPECT_EQ(test.line.commands.first(), "M2");
        EXPECT_TRUE(panel->properties().inited);
    }
}

// A second start, after a first one stored the settings, at which the update server offers a
// newer build and the operator downloads its installer. `systemOpensIt` says whether the system
// finds a program for it.
class InstallerAtStartTest : public PanelFixture {
protected:
    // A first start and stop stores the settings file, so each test's own start has settings to
    // restore. The line is cleared so that only that start's traffic is checked.
    void SetUp() override {
        start();
        stop();
        test.line.clear();
        // ScopedEnvironment puts the machine's TMPDIR back when the fixture is destroyed.
        environment.set("TMPDIR", temporary.path());

        const QByteArray installer = QByteArray("disk image ").repeated(500);
        TestDocuments::Entry entry;
        // One build above the running one, so the document offers a newer build.
        entry.buildVersion = AppVersion::running().buildNumber + 1;
        entry.download = server.baseUrl() + "/files/MacInstaller.dmg";
        // Signed by the signer whose public key is set below, so the downloaded installer passes
        // the signature check.
        entry.signature = signer.sign(installer);
        server.serve("/Tavrel_II_files/Tavrel.xml",
                     TestDocuments::document(TestDocuments::entry(entry)));
        server.serve("/files/MacInstaller.dmg", installer);
        updates.serverAddress = server.baseUrl() + "/Tavrel_II_files";
        updates.limits.inactivity = 300ms;
        updates.limits.overall = 1500ms;
        updates.installer.publicKey = signer.publicKey();
        // Stands in for the system opening the installer. It copies the settings file as it is at
        // that moment and returns systemOpensIt, which decides whether the start goes on.
        updates.installer.open = [this](const QString&) {
            QFile settings(settingsFile());
            EXPECT_TRUE(settings.open(QIODevice::ReadOnly));
            settingsWhenOpened = settings.readAll();
            return systemOpensIt;
        };
        // Records the exit code instead of ending the test process.
        updates.installer.quit = [this](int code) { quits.append(code); };
        test.platform.newSerialPort = [this] {
            ++portsMade;
            return std::make_unique<RecordingSerialPort>(test.line, test.clock);
        };
        // Plays the operator in the offer window. It clicks the right, action, button and waits
        // until the installer was opened or the label text changed. When the installer could not
        // be opened, it also clicks the left, cancel, button.
        test.dialogs.onModal([this](QDialog* offer) {
            auto* notice = offer->findChild<QLabel*>("DownloadLabel");
            const QString quitNotice = notice->text();
            offer->findChild<QPushButton*>("RightButton")->click();
            // A failed ASSERT returns only from this hook, so a timeout fails the test and the
            // window is still closed afterwards.
            ASSERT_TRUE(waitUntil(
                [&] { return !settingsWhenOpened.isEmpty() || notice->text() != quitNotice; }));
            if (!systemOpensIt)
                offer->findChild<QPushButton*>("LeftButton")->click();
        });
    }

    QByteArray settingsNow() const {
        QFile settings(settingsFile());
        EXPECT_TRUE(settings.open(QIODevice::ReadOnly));
        return settings.readAll();
    }

    QTemporaryDir temporary;
    ScopedEnvironment environment;
    HttpTestServer server;
    const TestSigner signer;
    // True means the installer opens; the second test sets it false before its start.
    bool systemOpensIt = true;
    QByteArray settingsWhenOpened;
    QList<int> quits;
    // 0 means the start ended before any serial port was made.
    int portsMade = 0;
};

// The installer replaces this build: the device and the settings are left for the new one.
TEST_F(InstallerAtStartTest, AnOpenedInstallerEndsTheStartBeforeThePortIsOpened) {
    start();

    EXPECT_EQ(test.dialogs.modalCount(), 1);
    // Asserted, since the comparison below needs the copy taken when the installer opened.
    ASSERT_FALSE(settingsWhenOpened.isEmpty());
    EXPECT_EQ(quits, QList<int>{0});
    EXPECT_EQ(portsMade, 0);
    EXPECT_EQ(test.line.bytes, QByteArray());
    EXPECT_EQ(test.line.calls, QStringList());
    // A bool check rather than EXPECT_EQ, so a mismatch prints the message and not the whole file
    // contents.
    EXPECT_TRUE(settingsNow() == settingsWhenOpened) << "the settings file changed";
    EXPECT_FALSE(panel->properties().inited);
    EXPECT_EQ(test.dialogs.messages(), QStringList());
}

// Nothing replaces this build, so once the operator closed the window the start goes on.
TEST_F(InstallerAtStartTest, AnInstallerThatCannotBeOpenedLetsTheStartGoOn) {
    systemOpensIt = false;

    start();

    EXPECT_EQ(test.dialogs.modalCount(), 1);
    ASSERT_FALSE(settingsWhenOpened.isEmpty());
    EXPECT_EQ(quits, QList<int>());
    // Exactly one port, made after the operator closed the offer window.
    EXPECT_EQ(portsMade, 1);
    ASSERT_FALSE(test.line.commands.isEmpty());
    EXPECT_EQ(test.line.commands.first(), "M2");
    EXPECT_TRUE(panel->properties().inited);
    EXPECT_EQ(test.dialogs.messages(), QStringList());
}

} // namespace
