/*
 * Tests the pages built into the program: exactly three paths, each with its content type, a total
 * size within 100 KiB, and no reference to another host. It also starts RemotePanelService on a
 * free local port and checks that, after logging in with the key and receiving a cookie, a request
 * for "/" gets the built-in page byte for byte.
 */
#include "remote/RemotePages.h"

#include "LocalHttp.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "remote/RemotePanelService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The limit is for the three bodies together, not for each one.
constexpr qsizetype kMostPageBytes = 100 * 1024;

TEST(RemotePagesTest, TheThreePagesAreBuiltInWithTheirTypesAndSmall) {
    const QMap<QString, RemoteServer::Page> pages = RemotePages::bundled();

    const QMap<QString, QByteArray> types = {
        {"/", "text/html; charset=utf-8"},
        {"/style.css", "text/css; charset=utf-8"},
        {"/app.js", "text/javascript; charset=utf-8"},
    };
    // QMap keys come back sorted, so equal key lists mean the same paths, with none missing and
    // none extra.
    EXPECT_EQ(pages.keys(), types.keys());
    qsizetype total = 0;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        SCOPED_TRACE(page.key().toStdString());
        EXPECT_EQ(page->contentType, types.value(page.key()));
        EXPECT_FALSE(page->body.isEmpty());
        total += page->body.size();
    }
    EXPECT_LE(total, kMostPageBytes);
}

// On the venue's network there may be no way out, and the page must not tell anyone outside
// that it was opened.
TEST(RemotePagesTest, NothingIsFetchedFromElsewhere) {
    const QMap<QString, RemoteServer::Page> pages = RemotePages::bundled();
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        // Absolute http and https links, and protocol-relative "//" in src, href and CSS url(),
        // each lead the browser to another host.
        for (const char* external : {"http://", "https://", "src=\"//", "href=\"//", "url(//"}) {
            EXPECT_FALSE(page->body.contains(external))
                << page.key().toStdString() << " holds " << external;
        }
    }
}

TEST(RemotePagesTest, TheServiceServesTheBuiltInPageToWhoeverShowedTheKey) {
    QTemporaryDir dataHome;
    TestPlatform test;
    PanelSession session(test.platform);
    ApplicationStart app(session, dataHome.path());
    ASSERT_TRUE(app.open());
    RemotePanelService service(*session.settings, *session.settingsMessages, test.clock);
    // A port free at this moment; setPort must accept it before the service is enabled.
    const quint16 port = LocalHttp::freePort();
    ASSERT_TRUE(service.setPort(port));
    ASSERT_TRUE(service.setEnabled(true)) << service.problem().toStdString();

    QNetworkAccessManager network;
    const auto get = [&](const QString& pathAndQuery, const QByteArray& cookie) {
        return LocalHttp::get(
            network,
            LocalHttp::request(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + pathAndQuery),
                               cookie));
    };

    // Showing the key answers 303 with a cookie; only its first ";"-separated part, name=value, is
    // sent back, as a browser sends it.
    const auto login = get("/?key=" + service.key(), {});
    ASSERT_EQ(login->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 303);
    const QByteArray cookie = login->rawHeader("Set-Cookie").split(';').value(0);
    ASSERT_FALSE(cookie.isEmpty());

    // With the cookie, "/" answers 200 with the HTML type and the built-in body.
    const auto page = get("/", cookie);
    EXPECT_EQ(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(page->rawHeader("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->readAll().toStdString(), RemotePages::bundled().value("/").body.toStdString());
}

} // namespace
