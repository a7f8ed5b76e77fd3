#include "EventWait.h"
#include "ManualClock.h"
#include "RemotePageFixture.h"
#include "TestCertificate.h"
#include "model/ButtonControl.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// The remote page in Chromium, tapped with a finger, against the panel on a real serial line:
// the device gets what a click in the window would send, the same rows are stored, and the
// desktop shows it.
namespace {

using RemotePageTest = RemotePageFixture;

const QString kReconnecting = QStringLiteral("Connection to the panel lost; reconnecting…");
const QString kTurnedAway = QStringLiteral(
    "This address no longer works: the panel has a new access key. Open the new address from the "
    "panel's Remote Panel window.");

// The page's cover over its controls, saying why.
QString lostLinkShows(const QString& text) {
    return QStringLiteral("!document.getElementById('lost').hidden && "
                          "document.getElementById('lost-text').textContent === %1")
        .arg(BrowserPage::literal(text));
}

struct Tap {
    const char* name;          // as the page names the button to a screen reader
    QByteArray bytes;          // at the device, exactly
    const char* desktopButton; // the window's button that shows it, pressed
};

TEST_F(RemotePageTest, TapsSendTheWindowsBytesStoreItsRowsAndShowOnTheDesktop) {
    auto page = openPanelPage();
    ASSERT_TRUE(page);
    const QString thirdScalerRow = panel->video().scaler().menuRows().at(2);
    // From the first start's state: monitor on PC1, the rest dark, audio off, ports 5-8 in Zone B.
    const Tap taps[] = {
        {"Monitor PC2 VGA", "V2555", "MonitorPC2VGA"},
        {"Zone A PC1VGA", "V2511", "ZoneAPC1VGA"},
        // On brings back each output's stored choice, one after another, as the window does.
        {"Audio matrix On", QByteArray("O1444").repeated(6), "AudioMatrixOn"},
        {"PC audio PC1", "O1144", "PCAudio/PC1"},
        {"Microphone On", "M1", "MicOn"},
        {"P2 Zone B", QByteArray("P\xF2", 2), "PortZone2/ZoneB"},
        // The device is wired with AV2 and AV3 crossed.
        {"A/V Source AV3", "A2V2511", "AV3Source"},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.name);
        ASSERT_TRUE(page->tap(QString::fromUtf8(tap.name)));
        EXPECT_EQ(deviceReceives(tap.bytes.size()), tap.bytes);
        EXPECT_TRUE(widget<QAbstractButton>(QString::fromLatin1(tap.desktopButton))->isChecked());
        EXPECT_TRUE(page->waitFor(pressed(QString::fromUtf8(tap.name))));
    }
    // The scaler's rows are always in sight on the page; the window keeps them in its menu.
    ASSERT_TRUE(page->tap(QStringLiteral("Scaler Resolution ") + thirdScalerRow));
    EXPECT_EQ(deviceReceives(2), "R3");
    EXPECT_EQ(panel->video().scaler().menuValue(), 2);

    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"2", "5", "1", "1", "A2", "0", "2", "1", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"1", "1", "1", "4", "4"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"1", "0", "1", "1", "0", "0", "0", "0"}}));
    EXPECT_EQ(deviceReceivesUntilQuiet(), QByteArray());
    EXPECT_EQ(page->scriptErrors(), QStringList());
}

TEST_F(RemotePageTest, TwoPagesAndTheDesktopShowEachOthersPresses) {
    auto phone = openPanelPage(kPhone);
    auto tablet = openPanelPage(kTablet);
    ASSERT_TRUE(phone && tablet);

    ASSERT_TRUE(phone->tap(QStringLiteral("P1 Zone B")));
    EXPECT_EQ(deviceReceives(2), QByteArray("P\xF1", 2));
    EXPECT_TRUE(tablet->waitFor(pressed(QStringLiteral("P1 Zone B"))));
    EXPECT_TRUE(tablet->waitFor(notPressed(QStringLiteral("P1 Zone A"))));

    // The operator at the desk clicks; both pages follow.
    QTest::mouseClick(widget<QAbstractButton>(QStringLiteral("MicOn")), Qt::LeftButton);
    EXPECT_EQ(deviceReceives(2), "M1");
    for (BrowserPage* page : {phone.get(), tablet.get()}) {
        EXPECT_TRUE(page->waitFor(pressed(QStringLiteral("Microphone On"))));
        EXPECT_TRUE(page->waitFor(notPressed(QStringLiteral("Microphone Off"))));
    }

    ASSERT_TRUE(tablet->tap(QStringLiteral("Zone A Split")));
    // Split brings back Zone B's own stored audio choice too.
    EXPECT_EQ(deviceReceives(10), "V1555O1444");
    EXPECT_TRUE(phone->waitFor(QStringLiteral("!document.getElementById('zone-b').hidden")));
    EXPECT_TRUE(phone->waitFor(
        QStringLiteral("document.getElementById('zone-a-heading').textContent === 'Zone A ---'")));
    EXPECT_FALSE(widget<QAbstractButton>(QStringLiteral("ZoneBDark"))->isHidden());
}

// The server answers a page without the key before the page can draw anything.
TEST_F(RemotePageTest, APageWithoutTheRightKeyGets401AndNoControls) {
    const struct {
        const char* what;
        QString query;
    } doors[] = {
        {"no key", QString()},
        {"a wrong key", QStringLiteral("?key=AAAAAAAAAAAAAAAAAAAAAA")},
        {"an empty key", QStringLiteral("?key=")},
    };
    for (const auto& door : doors) {
        SCOPED_TRACE(door.what);
        auto page = browser.newPage(kPhone);
        ASSERT_TRUE(page);
        const QUrl address(
            QStringLiteral("http://127.0.0.1:%1/%2").arg(service().setting().port).arg(door.query));
        EXPECT_EQ(page->open(address), 401);
        // The browser's own error page, with none of the panel's controls.
        EXPECT_EQ(page->evaluate(QStringLiteral("document.title === 'Tavrel Remote Panel' || "
                                                "document.querySelectorAll('.control').length")),
                  QJsonValue(0));
    }
    EXPECT_EQ(service().server().clientCount(), 0);
    EXPECT_EQ(deviceReceivesUntilQuiet(), QByteArray());
}

// A page of another server on the same machine is the same site to the browser, so it carries
// the session cookie along; only the Origin tells it apart.
TEST_F(RemotePageTest, APageFromAnotherOriginCannotOpenTheLiveLink) {
    auto panelPage = openPanelPage();
    ASSERT_TRUE(panelPage);
    ASSERT_EQ(service().server().clientCount(), 1);

    QHttpServer elsewhere;
    const QString script =
        QStringLiteral(
            "<!DOCTYPE html><script>window.outcome = 'pending';"
            "const s = new WebSocket('ws://127.0.0.1:%1/live');"
            "s.onopen = () => { window.outcome = 'open'; s.send('{\"press\":\"MicOn\"}'); };"
            "s.onclose = () => { if (window.outcome === 'pending') window.outcome = 'refused'; };"
            "</script>")
            .arg(service().setting().port);
    elsewhere.route("/", [script] { return QHttpServerResponse("text/html", script.toUtf8()); });
    auto* listener = new QTcpServer(&elsewhere);
    ASSERT_TRUE(listener->listen(QHostAddress::LocalHost));
    elsewhere.bind(listener);
    const quint16 elsewherePort = listener->serverPort();

    auto intruder = browser.newPage(kPhone);
    ASSERT_TRUE(intruder);
    ASSERT_EQ(intruder->open(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(elsewherePort))), 200);
    EXPECT_TRUE(intruder->waitFor(QStringLiteral("window.outcome === 'refused'")));
    EXPECT_EQ(service().server().clientCount(), 1);
    EXPECT_EQ(deviceReceivesUntilQuiet(), QByteArray());
    EXPECT_TRUE(widget<QAbstractButton>(QStringLiteral("MicOff"))->isChecked());
}

// The desktop is the master: while it asks the operator something, a tap is turned away with
// a word on the page, and nothing reaches the device.
TEST_F(RemotePageTest, ATapWhileTheDesktopAsksSomethingIsRefusedOnThePage) {
    auto page = openPanelPage();
    ASSERT_TRUE(page);
    QDialog question(window.get());
    question.setModal(true);
    question.show();
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));

    ASSERT_TRUE(page->tap(QStringLiteral("Microphone On")));
    EXPECT_TRUE(
        page->waitFor(QStringLiteral("!document.getElementById('error').hidden && "
                                     "document.getElementById('error').textContent.length > 0")));
    EXPECT_EQ(deviceReceivesUntilQuiet(), QByteArray());
    EXPECT_TRUE(widget<QAbstractButton>(QStringLiteral("MicOff"))->isChecked());
    EXPECT_TRUE(page->waitFor(notPressed(QStringLiteral("Microphone On"))));

    question.close();
    ASSERT_TRUE(page->tap(QStringLiteral("Microphone On")));
    EXPECT_EQ(deviceReceives(2), "M1");
}

TEST_F(RemotePageTest, APageShowsALostLinkAndComesBackByItself) {
    auto page = openPanelPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(service().setEnabled(false));
    EXPECT_TRUE(page->waitFor(lostLinkShows(kReconnecting)));

    ASSERT_TRUE(service().setEnabled(true));
    EXPECT_TRUE(page->waitFor(QStringLiteral("document.getElementById('lost').hidden")));
    ASSERT_TRUE(page->tap(QStringLiteral("Microphone On")));
    EXPECT_EQ(deviceReceives(2), "M1");
}

TEST_F(RemotePageTest, ANewAccessKeyTellsThePageItsAddressNoLongerWorks) {
    auto page = openPanelPage();
    ASSERT_TRUE(page);
    service().newAccessKey();
    EXPECT_TRUE(page->waitFor(lostLinkShows(kTurnedAway)));
    EXPECT_EQ(service().server().clientCount(), 0);

    // The new address works at once.
    auto again = openPanelPage();
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->tap(QStringLiteral("Microphone On")));
    EXPECT_EQ(deviceReceives(2), "M1");
    EXPECT_TRUE(page->waitFor(lostLinkShows(kTurnedAway)));
}

// With the operator's certificate the page and its live link go over TLS, and the browser keeps
// the session cookie for https only.
TEST_F(RemotePageTest, OverHttpsThePageWorksTheSameAndItsCookieStaysSecure) {
    const QDateTime day = ManualClock::kWallStart;
    const TestCertificate certificate{day.addDays(-1), day.addDays(30)};
    QTemporaryDir files;
    const auto [certificateFile, keyFile] = certificate.writePemFiles(files.path());
    ASSERT_EQ(service().useHttps(certificateFile, keyFile), QString());
    ASSERT_TRUE(service().isServing()) << service().problem().toStdString();
    // The operator trusts the self-signed certificate on the phone once; here DevTools does.
    ASSERT_TRUE(
        browser.call(QStringLiteral("Security.setIgnoreCertificateErrors"), {{"ignore", true}}));

    auto page = openPanelPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->evaluate(QStringLiteral("location.protocol")), QJsonValue("https:"));
    const QJsonArray cookies = page->cookies();
    ASSERT_EQ(cookies.size(), 1);
    const QJsonObject cookie = cookies.first().toObject();
    EXPECT_EQ(cookie.value("name"), QJsonValue("tavrel-session"));
    EXPECT_EQ(cookie.value("secure"), QJsonValue(true));
    EXPECT_EQ(cookie.value("httpOnly"), QJsonValue(true));
    EXPECT_EQ(cookie.value("sameSite"), QJsonValue("Strict"));

    ASSERT_TRUE(page->tap(QStringLiteral("Microphone On")));
    EXPECT_EQ(deviceReceives(2), "M1");
    EXPECT_TRUE(widget<QAbstractButton>(QStringLiteral("MicOn"))->isChecked());
}

} // namespace
