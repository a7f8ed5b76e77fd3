#include "RemotePageFixture.h"

#include "EventWait.h"
#include "LocalHttp.h"
#include "platform/QtSerialPort.h"

#include <QCoreApplication>

RemotePageFixture::RemotePageFixture() {
    // The panel's own serial port on the terminal, so the bytes cross a real line.
    test.serialPorts.setPorts({{QStringLiteral("kelvane"), device.devicePath()}});
    test.platform.newSerialPort = [] { return std::make_unique<QtSerialPort>(); };
}

void RemotePageFixture::SetUp() {
    if (HeadlessBrowser::executable().isEmpty())
        GTEST_SKIP() << "chromium is not installed (tools/dev.sh installs it)";
    ASSERT_TRUE(device.isValid());
    start();
    // The first start sends the whole state; the tests look at what comes after.
    ASSERT_FALSE(deviceReceivesUntilQuiet().isEmpty());
    ASSERT_TRUE(service().setPort(LocalHttp::freePort()));
    ASSERT_TRUE(service().setEnabled(true)) << service().problem().toStdString();
    ASSERT_TRUE(browser.start()) << browser.errorString().toStdString();
}

QUrl RemotePageFixture::pageAddress() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/?key=%3")
                    .arg(remote->service().isSecure() ? "https" : "http")
                    .arg(remote->service().setting().port)
                    .arg(remote->service().key()));
}

std::unique_ptr<BrowserPage> RemotePageFixture::openPanelPage(QSize viewport) {
    auto page = browser.newPage(viewport);
    EXPECT_NE(page, nullptr) << browser.errorString().toStdString();
    if (!page)
        return page;
    EXPECT_EQ(page->open(pageAddress()), 200) << browser.errorString().toStdString();
    // Its buttons wait for the panel's first word.
    EXPECT_TRUE(page->waitFor(QStringLiteral("!!document.querySelector('button:enabled')")))
        << page->scriptErrors().join(QLatin1Char('\n')).toStdString();
    return page;
}

QByteArray RemotePageFixture::deviceReceives(qsizetype count, std::chrono::milliseconds limit) {
    QByteArray received;
    waitUntil(
        [&] {
            received += device.readUntilQuiet(0);
            return received.size() >= count;
        },
        limit);
    return received;
}

QByteArray RemotePageFixture::deviceReceivesUntilQuiet() {
    QByteArray received;
    for (;;) {
        // The port writes what it holds once the event loop lets it.
        QCoreApplication::processEvents();
        const QByteArray more = device.readUntilQuiet(100);
        if (more.isEmpty())
            return received;
        received += more;
    }
}
