/*
 * Tests the version check, which fetches an XML document from the update server, finds the entry
 * for the application, and then reports that the operator is current, offers a newer build through
 * a window, or throws UpdateCheckFailure. check() runs one check against a fresh loopback server
 * in a chosen mode. Scripted dialogs record the messages, short limits bound the fetch, and a
 * recorder stands in for the offer window, its return value acting as the operator's answer.
 * Entries are built relative to the running build so expectations hold for any build number.
 */
#include "update/VersionChecker.h"

#include "HttpTestServer.h"
#include "Printing.h"
#include "ScriptedDialogs.h"
#include "TestDocuments.h"
#include "update/AppVersion.h"
#include "update/UpdateCheckFailure.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QString kDocumentPath = "/Tavrel_II_files/Tavrel.xml";
const QString kMostRecent = "You have the most recent version of Tavrel.";
// Build number of the running application; entries are built relative to it.
const qint32 kRunning = AppVersion::running().buildNumber;

// Short enough that a silent server costs the suite little; every wait here ends on an event.
const UpdateFetcher::Limits kShortLimits{300ms, 1500ms, 1024 * 1024};

struct Offered {
    QString version;
    QString changes;
};

// One check against the loopback server, as the operator would see it.
struct Seen {
    // Return value of checkForNewVersion; it stays 0 when the check throws.
    qint32 result = 0;
    bool failed = false;
    QStringList messages;
    QList<Offered> offers;
};

// Serves answers with the body, EmptyReply closes the connection at once, Trickles sends the body
// with 20 ms pauses, and Down stops the server before the check.
enum class Server { Serves, EmptyReply, Trickles, Down };

Seen check(Server mode, const QByteArray& reply, bool quiet, qint32 skippedBuild,
           bool skipInWindow = false) {
    HttpTestServer server;
    switch (mode) {
    case Server::Serves:
        server.serve(kDocumentPath, reply);
        break;
    case Server::EmptyReply:
        server.closeAtOnce(kDocumentPath);
        break;
    case Server::Trickles:
        server.trickle(kDocumentPath, reply, 20ms);
        break;
    case Server::Down:
        server.stop();
        break;
    }
    ScriptedDialogs dialogs;
    Seen seen;
    VersionChecker checker("Tavrel", server.baseUrl() + "/Tavrel_II_files", QPixmap());
    checker.setDialogs(&dialogs);
    checker.setFetchLimits(kShortLimits);
    // Records the offered version and changes. Returning skipInWindow is the window's answer,
    // which the check passes back as its result.
    checker.setOfferWindow([&](const UpdateOffer& offer) {
        seen.offers.append({offer.entry.versionText(), offer.entry.changes});
        return skipInWindow;
    });
    // The failure is caught so a case can expect it; the dialog messages are collected either way.
    try {
        seen.result = checker.checkForNewVersion(quiet, skippedBuild);
    } catch (const UpdateCheckFailure&) {
        seen.failed = true;
    }
    seen.messages = dialogs.messages();
    return seen;
}

QByteArray documentWith(const QString& entries) {
    return TestDocuments::document(entries);
}

// Entries from TestDocuments read as version "1.2.0.<build>" in these tests, with "Notes" as their
// changes.
QString entry(qint32 build, const QString& appName = "Tavrel", const QString& changes = "Notes") {
    TestDocuments::Entry values;
    values.buildVersion = build;
    values.appName = appName;
    values.changes = changes;
    return TestDocuments::entry(values);
}

// Results seen here: 0 after reporting the most recent version or an offer the window did not
// skip, and -1 when a quiet check found nothing newer or no entry matched. A skipped build at or
// above an entry counts as current. AppName matches regardless of case. Without quiet the first
// matching entry decides; with quiet a later one is examined. A comment before the root gives -1
// silently, while an XML declaration is accepted. Empty Changes, an empty reply and a stopped
// server throw.
TEST(VersionCheckerTest, WhatTheOperatorSeesForEachDocument) {
    struct Case {
        const char* name;
        Server server;
        QByteArray reply;
        bool quiet;
        qint32 skippedBuild;
        qint32 result;
        QStringList messages;
        QStringList offeredVersions;
        bool failed = false;
    };
    const QString newer = entry(kRunning + 1);
    const QString newerVersion = QString("1.2.0.%1").arg(kRunning + 1);
    // An entry with its elements out of order among unknown ones and a comment. Major 2, minor 3
    // and bug 4 give version "2.3.4.<running + 3>".
    const QString anyOrder =
        "<Entry AppName=\"Tavrel\"><Changes>Notes</Changes><Size>12</Size>"
        "<CurrentBuildVersion>" +
        QString::number(kRunning + 3) +
        "</CurrentBuildVersion>"
        "<!-- checked --><OSXDownload>https://downloads.quillmere.example/a.dmg</OSXDownload>"
        "<CurrentBugVersion>4</CurrentBugVersion><Colour>blue</Colour>"
        "<CurrentMinorVersion>3</CurrentMinorVersion><CurrentMajorVersion>2</CurrentMajorVersion>"
        "</Entry>";
    // Only has an effect if TestDocuments' entry contains exactly this WinDownload element;
    // otherwise the case silently tests an ordinary entry.
    const QString emptyWinDownload = QString(newer).replace(
        "<WinDownload>https://downloads.quillmere.example/Setup.exe</WinDownload>",
        "<WinDownload></WinDownload>");

    const QList<Case> cases = {
        {"equal build",
         Server::Serves,
         documentWith(entry(kRunning)),
         false,
         0,
         0,
         {kMostRecent},
         {}},
        {"equal build, quiet", Server::Serves, documentWith(entry(kRunning)), true, 0, -1, {}, {}},
        {"skipped 7 against 7",
         Server::Serves,
         documentWith(entry(7)),
         false,
         7,
         0,
         {kMostRecent},
         {}},
        {"skipped 7 against 8",
         Server::Serves,
         documentWith(entry(8)),
         false,
         7,
         0,
         {},
         {"1.2.0.8"}},
        {"skipped 7 against 8, quiet",
         Server::Serves,
         documentWith(entry(8)),
         true,
         7,
         0,
         {},
         {"1.2.0.8"}},
        {"a negative skipped build leaves the running build as the baseline",
         Server::Serves,
         documentWith(newer),
         false,
         -3,
         0,
         {},
         {newerVersion}},
        {"lower-case AppName",
         Server::Serves,
         documentWith(entry(kRunning + 1, "tavrel")),
         false,
         0,
         0,
         {},
         {newerVersion}},
        {"only other applications",
         Server::Serves,
         documentWith(entry(kRunning + 9, "Tavrel Lite")),
         false,
         0,
         -1,
         {},
         {}},
        {"two entries: the first decides",
         Server::Serves,
         documentWith(entry(kRunning) + entry(kRunning + 1)),
         false,
         0,
         0,
         {kMostRecent},
         {}},
        {"two entries, quiet: the second is examined",
         Server::Serves,
         documentWith(entry(kRunning) + entry(kRunning + 1)),
         true,
         0,
         0,
         {},
         {newerVersion}},
        {"elements in any order among others",
         Server::Serves,
         documentWith(anyOrder),
         false,
         0,
         0,
         {},
         {QString("2.3.4.%1").arg(kRunning + 3)}},
        {"an empty WinDownload",
         Server::Serves,
         documentWith(emptyWinDownload),
         false,
         0,
         0,
         {},
         {newerVersion}},
        {"an empty Changes",
         Server::Serves,
         documentWith(entry(kRunning + 1, "Tavrel", "")),
         false,
         0,
         0,
         {},
         {},
         true},
        {"an empty Changes, quiet",
         Server::Serves,
         documentWith(entry(kRunning + 1, "Tavrel", "")),
         true,
         0,
         0,
         {},
         {},
         true},
        {"a comment before the root",
         Server::Serves,
         "<!-- list -->" + documentWith(newer),
         false,
         0,
         -1,
         {},
         {}},
        {"the XML declaration before the root",
         Server::Serves,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + documentWith(newer),
         false,
         0,
         0,
         {},
         {newerVersion}},
        {"not well-formed",
         Server::Serves,
         "<Updates><Entry AppName=\"Tavrel\">",
         false,
         0,
         0,
         {kMostRecent},
         {}},
        {"not well-formed, quiet", Server::Serves, "<html><body>Oops</html>", true, 0, 0, {}, {}},
        // Without a whole reply the check cannot tell; its caller reports the failure.
        {"an empty reply", Server::EmptyReply, {}, false, 0, 0, {}, {}, true},
        {"the server is down", Server::Down, {}, false, 0, 0, {}, {}, true},
        {"the server is down, quiet", Server::Down, {}, true, 0, 0, {}, {}, true},
    };
    // The result is compared only when the check returned, since a thrown check leaves it at the
    // default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = check(c.server, c.reply, c.quiet, c.skippedBuild);
        EXPECT_EQ(seen.failed, c.failed);
        if (!c.failed) {
            EXPECT_EQ(seen.result, c.result);
        }
        EXPECT_EQ(seen.messages, c.messages);
        QStringList offered;
        for (const Offered& offer : seen.offers)
            offered.append(offer.version);
        EXPECT_EQ(offered, c.offeredVersions);
    }
}

// A window that answers true makes the check return the offered build, kRunning + 6, quiet or not;
// answering false returns 0.
TEST(VersionCheckerTest, TheWindowsAnswerIsTheResult) {
    const QByteArray reply = documentWith(entry(kRunning + 6));
    EXPECT_EQ(check(Server::Serves, reply, false, 0, true).result, kRunning + 6);
    EXPECT_EQ(check(Server::Serves, reply, true, 0, true).result, kRunning + 6);
    EXPECT_EQ(check(Server::Serves, reply, false, 0, false).result, 0);
}

// The second entry carries only a build number, yet its offer shows the first entry's changes.
// Values parsed from one entry therefore remain when the next entry is read. Quiet is set so the
// second entry is examined at all.
TEST(VersionCheckerTest, TheSecondEntryStartsFromTheValuesTheFirstLeft) {
    const QByteArray reply =
        documentWith(entry(kRunning, "Tavrel", "First notes") +
                     "<Entry AppName=\"Tavrel\"><CurrentBuildVersion>" +
                     QString::number(kRunning + 2) + "</CurrentBuildVersion></Entry>");
    const Seen seen = check(Server::Serves, reply, true, 0);
    ASSERT_EQ(seen.offers.size(), 1);
    EXPECT_EQ(seen.offers[0].version, QString("1.2.0.%1").arg(kRunning + 2));
    EXPECT_EQ(seen.offers[0].changes, "First notes");
}

// At 20 ms per pause the document takes far longer than the 1500 ms overall limit, so the check
// throws without showing any message.
TEST(VersionCheckerTest, AServerThatTricklesEndsTheCheckAtTheOverallLimit) {
    // Complete, this document would offer a build; it arrives far slower than the limit allows,
    // each byte well within the inactivity limit.
    const QByteArray reply = documentWith(entry(kRunning + 1));
    const Seen seen = check(Server::Trickles, reply, false, 0);
    EXPECT_TRUE(seen.failed);
    EXPECT_EQ(seen.messages, QStringList());
    EXPECT_TRUE(seen.offers.isEmpty());
}

// padded(size) builds a document of exactly `size` bytes by filling an XML comment with 'x' before
// the closing root tag. Exactly 1 MiB still yields an offer; one byte more is treated as no
// document, which a non-quiet check reports as the most recent version.
TEST(VersionCheckerTest, ADocumentPastOneMebibyteIsNoDocument) {
    const QByteArray start =
        documentWith(entry(kRunning + 1)).chopped(QByteArray("</Updates>").size());
    const auto padded = [&](qint64 size) {
        const QByteArray open = "<!--";
        const QByteArray close = "--></Updates>";
        return start + open + QByteArray(size - start.size() - open.size() - close.size(), 'x') +
               close;
    };
    const qint64 limit = 1024 * 1024;
    ASSERT_EQ(padded(limit).size(), limit);

    EXPECT_EQ(check(Server::Serves, padded(limit), false, 0).offers.size(), 1);
    const Seen tooLarge = check(Server::Serves, padded(limit + 1), false, 0);
    EXPECT_TRUE(tooLarge.offers.isEmpty());
    EXPECT_EQ(tooLarge.messages, QStringList{kMostRecent});
}

// Exactly one request, for the document name appended to the base path given to the checker.
TEST(VersionCheckerTest, TheDocumentIsFetchedFromTheServersAddress) {
    HttpTestServer server;
    server.serve("/Tavrel_II_files/Tavrel.xml", documentWith(entry(kRunning)));
    VersionChecker checker("Tavrel", server.baseUrl() + "/Tavrel_II_files", QPixmap());
    checker.setFetchLimits(kShortLimits);
    checker.checkForNewVersion(true, 0);
    EXPECT_EQ(server.requests(), QStringList{"/Tavrel_II_files/Tavrel.xml"});
}

// No dialogs are set; the refusal happens before any request and surfaces as the thrown failure
// even when not quiet.
TEST(VersionCheckerTest, PlainHttpToAnotherMachineIsRefusedWithoutAsking) {
    // A TEST-NET address: if it were contacted the check would wait for the inactivity limit.
    VersionChecker checker("Tavrel", "http://192.0.2.1/Tavrel_II_files", QPixmap());
    EXPECT_THROW(checker.checkForNewVersion(false, 0), UpdateCheckFailure);
}

// The checker reports a fixed version string of its own, separate from the application's version.
TEST(VersionCheckerTest, TheUpdateCheckKeepsItsOwnVersion) {
    EXPECT_EQ(VersionChecker::version(), "1.4.0");
}

} // namespace
