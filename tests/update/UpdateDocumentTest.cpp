/*
 * Tests how UpdateDocument reads an update reply and decides among four outcomes: offer an entry,
 * report it up to date, find no entry, or fail on an empty element. decide() is given an
 * application name, a running build and a quiet flag. leadingNumber is tested on its own.
 * Documents come from TestDocuments, or are written out by hand where the layout itself is under
 * test.
 */
#include "update/UpdateDocument.h"

#include "Printing.h"
#include "TestDocuments.h"

#include <gtest/gtest.h>

namespace {

using Outcome = UpdateDocument::Outcome;

// Leading whitespace and one sign are taken, then digits up to the first other character. Text
// with no digits gives 0, and values beyond the qint32 range stop at its ends, so twenty nines
// give 2147483647.
TEST(UpdateDocumentTest, NumbersAreReadFromTheirLeadingDigits) {
    const QList<std::pair<QString, qint32>> cases = {
        {"15", 15},
        {"  7\n", 7},
        {"12 (beta)", 12},
        {"3.9", 3},
        {"+4", 4},
        {"-2", -2},
        {"beta 12", 0},
        {"", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(UpdateDocument::leadingNumber(text), number) << text.toStdString();
}

// Element names match in any case, and so does the AppName value. Unknown elements, comments and
// an empty WinDownload are passed over. Build 12 beats running build 1, so the entry is offered
// with its Changes text kept as written.
TEST(UpdateDocumentTest, AnEntryIsReadWhateverTheOrderAndCaseOfItsElements) {
    const QByteArray reply = TestDocuments::document(
        "<Entry AppName=\"TAVREL\">"
        "<Changes>Line one\n  Line two</Changes>"
        "<Colour>blue</Colour>"
        "<currentbuildversion>12 (beta)</currentbuildversion>"
        "<!-- the release team's note -->"
        "<OSXDOWNLOAD>https://downloads.quillmere.example/Setup.dmg</OSXDOWNLOAD>"
        "<CurrentBugVersion>4</CurrentBugVersion>"
        "<osxdownloadsignature>c2lnbmF0dXJl</osxdownloadsignature>"
        "<CurrentMinorVersion>3</CurrentMinorVersion>"
        "<WinDownload></WinDownload>"
        "<CurrentMajorVersion>2</CurrentMajorVersion>"
        "</Entry>");

    const auto decision = UpdateDocument::decide(reply, "Tavrel", 1, false);

    ASSERT_EQ(decision.outcome, Outcome::Offer);
    EXPECT_EQ(decision.entry.versionText(), "2.3.4.12");
    EXPECT_EQ(decision.entry.changes, "Line one\n  Line two");
    EXPECT_EQ(decision.entry.downloadUrl, "https://downloads.quillmere.example/Setup.dmg");
    EXPECT_EQ(decision.entry.downloadSignature, "c2lnbmF0dXJl");
}

// Within an entry a repeated element takes its last value, so the first entry names build 5.
// Elements an entry leaves out keep the values of the entry before. A non-quiet check stops at the
// first matching entry and finds it up to date.
TEST(UpdateDocumentTest, TheLaterOfTwoElementsCountsAndValuesCarryOverBetweenEntries) {
    const QByteArray reply = TestDocuments::document(
        "<Entry AppName=\"Tavrel\">"
        "<CurrentBuildVersion>40</CurrentBuildVersion><CurrentBuildVersion>5</CurrentBuildVersion>"
        "<Changes>First notes</Changes><CurrentMajorVersion>3</CurrentMajorVersion>"
        "</Entry>"
        "<Entry AppName=\"Tavrel\"><CurrentBuildVersion>9</CurrentBuildVersion></Entry>");

    // Against build 5 the first entry is not newer; a quiet check goes on to the second, which
    // only names a build.
    const auto quiet = UpdateDocument::decide(reply, "Tavrel", 5, true);
    ASSERT_EQ(quiet.outcome, Outcome::Offer);
    EXPECT_EQ(quiet.entry.versionText(), "3.0.0.9");
    EXPECT_EQ(quiet.entry.changes, "First notes");

    EXPECT_EQ(UpdateDocument::decide(reply, "Tavrel", 5, false).outcome, Outcome::UpToDate);
}

// Only an XML declaration may come before the root. A comment or any other processing instruction
// there, even after the declaration, leaves the document with no entry.
TEST(UpdateDocumentTest, OnlyTheXmlDeclarationMayStandBeforeTheRoot) {
    const QString entries = TestDocuments::entryForBuild(9);
    const QList<std::pair<QByteArray, Outcome>> cases = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + TestDocuments::document(entries),
         Outcome::Offer},
        {"<!-- updates -->" + TestDocuments::document(entries), Outcome::NoEntry},
        {"<?catalog version=\"2\"?>" + TestDocuments::document(entries), Outcome::NoEntry},
        {"<?xml version=\"1.0\"?><!-- updates -->" + TestDocuments::document(entries),
         Outcome::NoEntry},
    };
    for (const auto& [reply, outcome] : cases)
        EXPECT_EQ(UpdateDocument::decide(reply, "Tavrel", 1, false).outcome, outcome)
            << readable(reply);
}

// Three replies without a usable entry: the name appears only as text outside the entry, the
// attribute name is spelled in lower case, or AppName names a different application.
TEST(UpdateDocumentTest, EntriesNeedAnAppNameAttributeThatIsAnElementsOwn) {
    const QList<QByteArray> replies = {
        "<Updates>Tavrel<Entry><CurrentBuildVersion>9</CurrentBuildVersion></Entry></Updates>",
        "<Updates><Entry appname=\"Tavrel\"><CurrentBuildVersion>9</CurrentBuildVersion>"
        "</Entry></Updates>",
        "<Updates><Entry AppName=\"Tavrel Lite\"><CurrentBuildVersion>9</CurrentBuildVersion>"
        "</Entry></Updates>",
    };
    for (const QByteArray& reply : replies)
        EXPECT_EQ(UpdateDocument::decide(reply, "Tavrel", 1, false).outcome, Outcome::NoEntry)
            << readable(reply);
}

// Each recognised element fails the check when it is self-closed or holds only a child element,
// even in a quiet check. WinDownload is not among them, so its empty form still lets the entry be
// offered.
TEST(UpdateDocumentTest, ARecognisedElementWithoutTextFailsTheCheck) {
    const QStringList names = {"CurrentMajorVersion", "CurrentMinorVersion", "CurrentBugVersion",
                               "CurrentBuildVersion", "OSXDownload",         "Changes",
                               "OSXDownloadSignature"};
    for (const QString& name : names) {
        for (const QString& empty : {QString("<%1/>"), QString("<%1><Part>x</Part></%1>")}) {
            const QByteArray reply = TestDocuments::document(
                "<Entry AppName=\"Tavrel\"><CurrentBuildVersion>9</CurrentBuildVersion>" +
                empty.arg(name) + "</Entry>");
            EXPECT_EQ(UpdateDocument::decide(reply, "Tavrel", 1, true).outcome,
                      Outcome::EmptyElement)
                << readable(reply);
        }
    }
    const QByteArray emptyWindowsDownload = TestDocuments::document(
        "<Entry AppName=\"Tavrel\"><CurrentBuildVersion>9</CurrentBuildVersion><WinDownload/>"
        "</Entry>");
    EXPECT_EQ(UpdateDocument::decide(emptyWindowsDownload, "Tavrel", 1, true).outcome,
              Outcome::Offer);
}

} // namespace
