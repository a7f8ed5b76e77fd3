/*
 * Tests UpdateFetcher, whose get() blocks until a fetch ends. It returns a Reply saying how the
 * fetch ended and, in these cases only after a finished fetch, the body. Limits are given as
 * inactivity time, overall time and body size, and each case runs against a fresh loopback
 * HttpTestServer. The tests cover each way a fetch ends, which redirects are followed, which
 * addresses are asked at all, and what happens to user input while get() waits.
 */
#include "update/UpdateFetcher.h"

#include "EventWait.h"
#include "HttpTestServer.h"
#include "Printing.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

using namespace std::chrono_literals;
using Ending = UpdateFetcher::Ending;

const QString kPath = "/Tavrel_II_files/Tavrel.xml";

// Any HTTP status counts as finished, so a 404 hands back its page. A refused connection, a
// hang-up or a cut reply is Unreachable, and no data at all is Silent. A trickle whose gaps stay
// under the 300ms inactivity limit is waited for until the overall limit, which ends it as TooSlow
// at 400ms. Bodies may reach the size limit: 64 bytes pass and 65 do not.
TEST(UpdateFetcherTest, HowAFetchEnds) {
    struct Case {
        const char* name;
        std::function<void(HttpTestServer&)> serve;
        UpdateFetcher::Limits limits;
        Ending ending;
        QByteArray body;
    };
    const QByteArray document = "<Updates/>";
    const QList<Case> cases = {
        {"a complete reply",
         [&](HttpTestServer& s) { s.serve(kPath, document); },
         {300ms, 5s, 1024},
         Ending::Finished,
         document},
        {"a 404 still delivers its page",
         [&](HttpTestServer& s) { s.serve(kPath, "gone", 404); },
         {300ms, 5s, 1024},
         Ending::Finished,
         "gone"},
        {"a refused connection",
         [](HttpTestServer& s) { s.stop(); },
         {300ms, 5s, 1024},
         Ending::Unreachable,
         {}},
        {"a hang-up before any reply",
         [](HttpTestServer& s) { s.closeAtOnce(kPath); },
         {300ms, 5s, 1024},
         Ending::Unreachable,
         {}},
        {"a reply cut short",
         [&](HttpTestServer& s) { s.cut(kPath, document, 4); },
         {300ms, 5s, 1024},
         Ending::Unreachable,
         {}},
        {"silence",
         [](HttpTestServer& s) { s.silence(kPath); },
         {300ms, 5s, 1024},
         Ending::Silent,
         {}},
        {"data that keeps coming is waited for past the inactivity limit",
         [&](HttpTestServer& s) { s.trickle(kPath, QByteArray(60, 'x'), 10ms); },
         {300ms, 10s, 1024},
         Ending::Finished,
         QByteArray(60, 'x')},
        {"a trickle past the overall limit",
         [&](HttpTestServer& s) { s.trickle(kPath, QByteArray(1000, 'x'), 10ms); },
         {300ms, 400ms, 1024},
         Ending::TooSlow,
         {}},
        {"a body at the size limit",
         [&](HttpTestServer& s) { s.serve(kPath, QByteArray(64, 'x')); },
         {300ms, 5s, 64},
         Ending::Finished,
         QByteArray(64, 'x')},
        {"a body past the size limit",
         [&](HttpTestServer& s) { s.serve(kPath, QByteArray(65, 'x')); },
         {300ms, 5s, 64},
         Ending::TooLarge,
         {}},
        {"a redirect to plain http elsewhere",
         [&](HttpTestServer& s) { s.redirect(kPath, "http://192.0.2.1/Tavrel.xml"); },
         {300ms, 5s, 1024},
         Ending::Refused,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server;
        c.serve(server);
        const UpdateFetcher::Reply reply = UpdateFetcher(c.limits).get(server.url(kPath));
        EXPECT_EQ(reply.ending, c.ending);
        EXPECT_EQ(reply.body, c.body);
    }
}

// A redirect is followed only to https. Plain http is refused even when both servers are on
// loopback, and the target then sees no request, although the first address may itself be loopback
// plain http.
TEST(UpdateFetcherTest, ARedirectIsFollowedOnlyToHttps) {
    using Scheme = HttpTestServer::Scheme;
    struct Case {
        const char* name;
        Scheme from;
        Scheme to;
        Ending ending;
    };
    const QList<Case> cases = {
        {"https to https", Scheme::Https, Scheme::Https, Ending::Finished},
        {"https to plain http on this machine", Scheme::Https, Scheme::Http, Ending::Refused},
        {"plain http to plain http, both on this machine", Scheme::Http, Scheme::Http,
         Ending::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer configured(c.from);
        HttpTestServer target(c.to);
        target.serve(kPath, "<Updates/>");
        configured.redirect(kPath, target.baseUrl() + kPath);

        const UpdateFetcher::Reply reply = UpdateFetcher().get(configured.url(kPath));

        EXPECT_EQ(reply.ending, c.ending);
        // A body and a request at the target are expected only when the redirect was followed.
        EXPECT_EQ(reply.body, c.ending == Ending::Finished ? "<Updates/>" : "");
        EXPECT_EQ(target.requests(),
                  c.ending == Ending::Finished ? QStringList{kPath} : QStringList());
    }
}

// Each of these is refused without connecting: plain http off this machine, loopback named as
// localhost, other schemes, a file URL and a relative path.
TEST(UpdateFetcherTest, OnlyHttpsOrThisMachinesLoopbackIsAsked) {
    const QStringList refused = {"http://192.0.2.1/Tavrel.xml", "http://localhost:1/Tavrel.xml",
                                 "ftp://127.0.0.1/Tavrel.xml", "file:///tmp/Tavrel.xml",
                                 "Tavrel.xml"};
    for (const QString& url : refused)
        EXPECT_EQ(UpdateFetcher().get(QUrl(url)).ending, Ending::Refused) << url.toStdString();
}

// A click posted while get() waits on a silent server must not reach the button until get() has
// returned Silent after the 300ms inactivity limit.
TEST(UpdateFetcherTest, TheOperatorsClicksWaitUntilTheFetchIsOver) {
    HttpTestServer server;
    server.silence(kPath);
    QPushButton button("Quit");
    button.resize(120, 40);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });

    // Queued as the window system queues a real click, once the fetch is waiting.
    QTimer::singleShot(0, [&] {
        QWindow* window = button.windowHandle();
        const QPointF at(60, 20);
        const QPointF global = window->mapToGlobal(at.toPoint());
        // Asynchronous delivery queues the press and release for the event loop instead of
        // handling them at once.
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    });
    const UpdateFetcher::Reply reply = UpdateFetcher({300ms, 5s, 1024}).get(server.url(kPath));

    EXPECT_EQ(reply.ending, Ending::Silent);
    EXPECT_EQ(clicks, 0);
    // Held, not lost: the click reaches the panel once the check is over.
    EXPECT_TRUE(waitUntil([&] { return clicks == 1; }));
}

} // namespace
