/*
 * Drives the Remote Panel window as an operator would, through the menu item, port box, serve
 * switch, new-key button and HTTPS buttons. It checks the effects on RemotePanelService, on the
 * stored RemotePanel row and on real HTTP requests to the chosen port. statusFor sends a request
 * carrying a key and returns the HTTP status: in these tests 303 follows a current key, 401 an old
 * key, and 0 a port nothing listens on. Dialog answers and chosen files are queued on test.dialogs
 * before the click that asks for them.
 */
#include "gui/RemotePanelWindow.h"

#include "LocalHttp.h"
#include "PanelFixture.h"
#include "TestCertificate.h"
#include "gui/QrCodePicture.h"
#include "remote/AccessKey.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kKeyNote = QStringLiteral(
    "For safety the access key is not kept. Make a new access key to show the addresses again; "
    "pages that have the old key will need the new one.");
const QString kWarning = QStringLiteral(
    "Plain HTTP: anyone who can read the venue network's traffic can read the access key in the "
    "address and the pages' session cookie, and with either of them use the panel. Use HTTPS, or "
    "a network only the venue's staff can join.");
const QString kHttpsNote = QStringLiteral(
    "HTTPS: the link to the phones is encrypted. A browser warns about a self-signed certificate "
    "until it is trusted on that phone.");
const QString kNewKeyQuestion = QStringLiteral(
    "A new access key disconnects every page that uses the old one. Make a new key?");

class RemotePanelWindowTest : public PanelFixture {
protected:
    void SetUp() override {
        start();
        // A free port for each test, so serving here does not collide with anything else
        // listening.
        port = LocalHttp::freePort();
    }

    RemotePanelService& service() { return remote->service(); }

    // As the operator opens it: File > Remote Panel.
    RemotePanelWindow* openWindow() {
        window->menuItem(QStringLiteral("RemotePanel"))->trigger();
        auto* found = window->findChild<RemotePanelWindow*>();
        EXPECT_NE(found, nullptr);
        return found;
    }
    template <typename Widget> Widget* control(const QString& name) const {
        return widget<Widget>(QStringLiteral("RemotePanelWindow/") + name);
    }
    QCheckBox* servePanel() const { return control<QCheckBox>(QStringLiteral("ServePanel")); }
    QLabel* label(const QString& name) const { return control<QLabel>(name); }

    // The operator types a port and presses Return.
    void typePort(int value) {
        auto* box = control<QSpinBox>(QStringLiteral("Port"));
        // Selecting first makes the typed digits replace the value; Return commits it.
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // On its box or its words: the check box is as wide as the window, but only they take a click.
    void clickSwitch() {
        QCheckBox* box = servePanel();
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // Clicks the centre of the box and its words, since a click elsewhere on the full-width
        // check box does not toggle it.
        const QRect clickable =
            box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, clickable.center());
    }
    void switchOn() {
        typePort(port);
        clickSwitch();
        // On failure, the service's problem text is printed.
        ASSERT_TRUE(service().isServing()) << service().problem().toStdString();
    }

    // The addresses the window shows, in order.
    QStringList shownAddresses() const {
        QStringList texts;
        // Reads Address1, Address2 and so on, stopping at the first number with no label.
        for (int number = 1;; ++number) {
            auto* shown = window->findChild<QLabel*>(QStringLiteral("Address%1").arg(number));
            if (!shown)
                return texts;
            texts << shown->text();
        }
    }
    QStringList expectedAddresses() {
        QStringList texts;
        for (const QUrl& address : service().pageAddresses())
            texts << address.toString();
        return texts;
    }

    int statusFor(const QString& key) { return LocalHttp::statusForKey(network, port, key); }
    QString storedFingerprint(const QString& key) const {
        // Hex of the key's fingerprint, the form compared with the stored row.
        return QString::fromLatin1(AccessKey::fingerprint(key).toHex());
    }

    QNetworkAccessManager network;
    quint16 port = 0;
};

TEST_F(RemotePanelWindowTest, TheFileMenuOpensOneWindowAboveCheckForUpdates) {
    QMenu* file = window->findChild<QMenu*>(QStringLiteral("FileMenu"));
    ASSERT_NE(file, nullptr);
    const QList<QAction*> actions = file->actions();
    // indexOf gives -1 when the item is not in the File menu; the assertion stops the test there.
    const qsizetype at = actions.indexOf(window->menuItem(QStringLiteral("RemotePanel")));
    ASSERT_GE(at, 0);
    EXPECT_EQ(actions.at(at)->text(), QStringLiteral("Remote Panel\u2026"));
    EXPECT_EQ(actions.value(at + 1)->objectName(), QStringLiteral("CheckUpdate"));

    RemotePanelWindow* first = openWindow();
    RemotePanelWindow* again = openWindow();

    // Opening again returns the one window already made, and no second child appears.
    EXPECT_EQ(first, again);
    EXPECT_EQ(window->findChildren<RemotePanelWindow*>().size(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Remote Panel"));
    EXPECT_FALSE(servePanel()->isChecked());
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("Port"))->value(), 8770);
    EXPECT_TRUE(label(QStringLiteral("PlainHttpWarning"))->isVisible());
    EXPECT_EQ(label(QStringLiteral("PlainHttpWarning"))->text(), kWarning);
    EXPECT_FALSE(label(QStringLiteral("Problem"))->isVisible());
    EXPECT_FALSE(label(QStringLiteral("KeyNote"))->isVisible());
    EXPECT_EQ(shownAddresses(), QStringList());
    // Every child apart from Qt's own qt_ widgets must carry an object name and an accessible
    // name.
    for (QWidget* each : first->findChildren<QWidget*>()) {
        if (each->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        EXPECT_FALSE(each->objectName().isEmpty()) << each->metaObject()->className();
        EXPECT_FALSE(each->accessibleName().isEmpty()) << each->objectName().toStdString();
    }
}

TEST_F(RemotePanelWindowTest, TheSwitchServesThePanelOnThePortAndStoresTheRow) {
    openWindow();

    switchOn();

    EXPECT_TRUE(servePanel()->isChecked());
    const QString key = service().key();
    // Row columns as checked here: the serving flag, the port, the fingerprint of the key, the
    // fingerprint of its session token, then the certificate and key files, empty for plain HTTP.
    EXPECT_EQ(rows(QStringLiteral("RemotePanel")),
              (QList<QStringList>{{"1", QString::number(port), storedFingerprint(key),
                                   storedFingerprint(AccessKey::sessionToken(key)), "", ""}}));
    EXPECT_EQ(statusFor(key), 303);

    clickSwitch();

    EXPECT_FALSE(servePanel()->isChecked());
    // Switching off stores 0 in the first column while the row stays.
    EXPECT_EQ(rows(QStringLiteral("RemotePanel")).value(0).value(0), QStringLiteral("0"));
    EXPECT_EQ(statusFor(key), 0) << "nothing listens once the switch is off";
}

TEST_F(RemotePanelWindowTest, ThePortBoxStoresThePort) {
    openWindow();

    typePort(port);

    // Typing a port stores it at once, with the serving flag still 0.
    EXPECT_EQ(rows(QStringLiteral("RemotePanel")).value(0).mid(0, 2),
              (QStringList{"0", QString::number(port)}));
    EXPECT_EQ(control<QSpinBox>(QStringLiteral("Port"))->value(), port);
}

TEST_F(RemotePanelWindowTest, AddressesAndTheirCodesOnceAKeyIsMadeAndTheNoteAfterARestart) {
    openWindow();
    switchOn();
    const QStringList addresses = expectedAddresses();
    // Machines with no address that others can reach have nothing to show, so the test is skipped.
    if (addresses.isEmpty())
        GTEST_SKIP() << "this machine has no address other machines can reach";
    const QString key = service().key();

    EXPECT_EQ(shownAddresses(), addresses);
    for (int number = 1; number <= addresses.size(); ++number) {
        auto* code = window->findChild<QLabel*>(QStringLiteral("QrCode%1").arg(number));
        ASSERT_NE(code, nullptr);
        // Each code label must hold the same picture QrCodePicture makes for its address at module
        // size 4. The expected image is converted to the label's format so that only pixels are
        // compared.
        EXPECT_EQ(code->pixmap().toImage(),
                  QrCodePicture::of(addresses.at(number - 1), 4)
                      .convertToFormat(code->pixmap().toImage().format()));
    }
    EXPECT_FALSE(label(QStringLiteral("KeyNote"))->isVisible());

    // The next run serves the same key again once it has started, but cannot show it.
    start();
    EXPECT_EQ(statusFor(key), 303);
    openWindow();

    EXPECT_TRUE(servePanel()->isChecked());
    EXPECT_EQ(shownAddresses(), QStringList());
    EXPECT_TRUE(label(QStringLiteral("KeyNote"))->isVisible());
    EXPECT_EQ(label(QStringLiteral("KeyNote"))->text(), kKeyNote);
}

TEST_F(RemotePanelWindowTest, ANewAccessKeyIsMadeOnlyWhenTheOperatorSaysYes) {
    openWindow();
    switchOn();
    const QString old = service().key();
    auto* newKey = control<QPushButton>(QStringLiteral("NewAccessKey"));

    // No and Cancel both refuse. The record is cleared on each pass, so exactly one question is
    // seen per click.
    for (const Dialogs::Answer refusal : {Dialogs::Answer::No, Dialogs::Answer::Cancel}) {
        test.dialogs.clear();
        test.dialogs.answerQuestion(refusal);
        QTest::mouseClick(newKey, Qt::LeftButton);
        ASSERT_EQ(test.dialogs.questions().size(), 1);
        EXPECT_EQ(test.dialogs.questions().at(0).text, kNewKeyQuestion);
        // The question defaults to No, so pressing Return does not replace the key.
        EXPECT_EQ(test.dialogs.questions().at(0).defaultButton, Dialogs::Answer::No);
        EXPECT_EQ(service().key(), old);
    }
    EXPECT_EQ(statusFor(old), 303);

    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    QTest::mouseClick(newKey, Qt::LeftButton);

    const QString made = service().key();
    EXPECT_NE(made, old);
    EXPECT_EQ(rows(QStringLiteral("RemotePanel")).value(0).value(2), storedFingerprint(made));
    // Once replaced, the old key is refused with 401 and the new one accepted, and the addresses
    // are shown again.
    EXPECT_EQ(statusFor(old), 401);
    EXPECT_EQ(statusFor(made), 303);
    EXPECT_EQ(shownAddresses(), expectedAddresses());
}

TEST_F(RemotePanelWindowTest, ATakenPortIsReportedAndTheSwitchGoesBackOff) {
    QTcpServer taken;
    // Port 0 lets the system pick a free port, which this server then holds so the window's
    // attempt to serve on it fails.
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    port = taken.serverPort();
    openWindow();
    typePort(port);

    clickSwitch();

    EXPECT_FALSE(servePanel()->isChecked());
    QLabel* problem = label(QStringLiteral("Problem"));
    EXPECT_TRUE(problem->isVisible());
    // Only the start of the message is fixed; the rest is the reason the listen failed.
    EXPECT_TRUE(problem->text().startsWith(
        QStringLiteral("The remote panel cannot be served on port %1: ").arg(port)))
        << problem->text().toStdString();
    EXPECT_EQ(rows(QStringLiteral("RemotePanel")).value(0).value(0), QStringLiteral("0"));
}

TEST_F(RemotePanelWindowTest, HttpsIsChosenThroughTwoFileDialogsAndPlainHttpIsOneClickBack) {
    QTemporaryDir folder;
    // A certificate valid from a day before the test clock's now until thirty days after it.
    const TestCertificate certificate{test.clock.utcNow().addDays(-1),
                                      test.clock.utcNow().addDays(30)};
    const auto [certificateFile, keyFile] = certificate.writePemFiles(folder.path());
    openWindow();
    switchOn();
    auto* useHttps = control<QPushButton>(QStringLiteral("UseHttps"));
    auto* usePlainHttp = control<QPushButton>(QStringLiteral("UsePlainHttp"));
    EXPECT_FALSE(label(QStringLiteral("Certificate"))->isVisible());
    EXPECT_FALSE(usePlainHttp->isEnabled());

    // Cancelled at the key: nothing changes. Then the certificate as its own key: refused.
    test.dialogs.chooseFile(certificateFile);
    test.dialogs.chooseFile(std::nullopt);
    QTest::mouseClick(useHttps, Qt::LeftButton);
    test.dialogs.chooseFile(certificateFile);
    test.dialogs.chooseFile(certificateFile);
    QTest::mouseClick(useHttps, Qt::LeftButton);

    // Two file requests per click, four in all, and only the key that is not a key produces a
    // message.
    ASSERT_EQ(test.dialogs.fileRequests().size(), 4);
    EXPECT_EQ(test.dialogs.fileRequests().at(0).title, QStringLiteral("Certificate File (PEM)"));
    EXPECT_EQ(test.dialogs.fileRequests().at(1).title, QStringLiteral("Private Key File (PEM)"));
    EXPECT_FALSE(test.dialogs.fileRequests().at(1).forSaving);
    EXPECT_EQ(test.dialogs.messages(),
              QStringList{QStringLiteral("The private key file %1 holds no PEM private key (RSA "
                                         "or EC).")
                              .arg(certificateFile)});
    // A refused or cancelled choice leaves the service on plain HTTP and keeps the warning.
    EXPECT_FALSE(service().isSecure());
    EXPECT_EQ(label(QStringLiteral("PlainHttpWarning"))->text(), kWarning);

    test.dialogs.chooseFile(certificateFile);
    test.dialogs.chooseFile(keyFile);
    QTest::mouseClick(useHttps, Qt::LeftButton);

    EXPECT_TRUE(service().isSecure());
    // The successful choice adds no message to the one already there.
    EXPECT_EQ(test.dialogs.messages().size(), 1);
    // Columns 4 and 5 now hold the certificate and key paths.
    EXPECT_EQ(rows(QStringLiteral("RemotePanel")).value(0).mid(4),
              (QStringList{certificateFile, keyFile}));
    EXPECT_EQ(label(QStringLiteral("PlainHttpWarning"))->text(), kHttpsNote);
    EXPECT_TRUE(label(QStringLiteral("Certificate"))->isVisible());
    EXPECT_EQ(label(QStringLiteral("Certificate"))->text(),
              QStringLiteral("Certificate: %1, valid until 2026-04-01 12:00 UTC")
                  .arg(certificate.certificate().subjectDisplayName()));
    EXPECT_EQ(shownAddresses(), expectedAddresses());
    for (const QString& address : shownAddresses())
        EXPECT_TRUE(address.startsWith(QStringLiteral("https://"))) << address.toStdString();
    EXPECT_TRUE(usePlainHttp->isEnabled());

    QTest::mouseClick(usePlainHttp, Qt::LeftButton);

    EXPECT_FALSE(service().isSecure());
    // Going back to plain HTTP empties both path columns, while the current key keeps working at
    // 303.
    EXPECT_EQ(rows(QStringLiteral("RemotePanel")).value(0).mid(4), (QStringList{"", ""}));
    EXPECT_EQ(label(QStringLiteral("PlainHttpWarning"))->text(), kWarning);
    EXPECT_FALSE(label(QStringLiteral("Certificate"))->isVisible());
    EXPECT_FALSE(usePlainHttp->isEnabled());
    EXPECT_EQ(statusFor(service().key()), 303);
}

} // namespace
