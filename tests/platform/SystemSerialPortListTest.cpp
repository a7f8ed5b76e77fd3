/*
 * Tests how SystemSerialPortList builds the panel's port list from a simulator folder and the
 * system's serial ports. Each test fills a temporary folder with links and compares ports() with
 * the list built from an empty folder, which holds the system's ports alone. Simulator entries
 * come first, named after their links and sorted in natural order. Only links to character devices
 * count, and a folder that is not the user's own, or that group or others may write, adds nothing.
 * With no folder given, the list takes the user's own folder from the environment.
 */
#include "platform/SystemSerialPortList.h"

#include "Printing.h"
#include "PseudoTerminal.h"
#include "ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

// The ports the panel offers: the simulator's, from a folder only the user can write, then the
// system's own.
namespace {

using Entries = QList<SerialPortList::Entry>;

// 0700: the owner may read, write and enter, and nobody else has any bit; every folder that must
// qualify is made with it.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The list with no simulator port in it.
Entries systemPorts() {
    // A fresh folder holds no links, so the list built from it is the system's ports alone; each
    // test expects its simulator entries followed by exactly this.
    const QTemporaryDir empty;
    return SystemSerialPortList(empty.path()).ports();
}

TEST(SystemSerialPortListTest, ListsTheSimulatorsPortsFirstThenTheSystemsEachInNaturalOrder) {
    QTemporaryDir folder;
    PseudoTerminal a;
    PseudoTerminal b;
    // Three links to one terminal, named so that plain text order (kelvane, kelvane10, kelvane2)
    // differs from the natural order expected below (kelvane, kelvane2, kelvane10), which shows
    // that trailing digits compare by value.
    for (const char* name : {"kelvane10", "kelvane2", "kelvane"})
        ASSERT_TRUE(QFile::link(a.devicePath(), folder.filePath(name)));
    // A dangling link must be dropped, so only the three working links lead the list.
    ASSERT_TRUE(QFile::link("/dev/tavrel-no-such-port", folder.filePath("gone")));

    const QList<SerialPortList::Entry> ports = SystemSerialPortList(folder.path()).ports();

    ASSERT_GE(ports.size(), 3);
    // Each entry pairs the link's own name with the link's path in the folder, not the terminal it
    // points to.
    EXPECT_EQ(ports.mid(0, 3),
              (QList<SerialPortList::Entry>{{"kelvane", folder.filePath("kelvane")},
                                            {"kelvane2", folder.filePath("kelvane2")},
                                            {"kelvane10", folder.filePath("kelvane10")}}));
    // The rest are the system's ports: ttyS2 before ttyS10.
    const auto key = [](const QString& name) {
        // Splits a name into text and trailing digits: "ttyS10" gives ("ttyS", 10) and "ttyS2"
        // gives ("ttyS", 2), so the pairs compare by text, then by number. A name with no trailing
        // digits captures an empty string, which toLongLong reads as 0.
        const QRegularExpressionMatch m = QRegularExpression("^(.*?)(\\d*)$").match(name);
        return std::pair(m.captured(1), m.captured(2).toLongLong());
    };
    for (qsizetype i = 3; i < ports.size(); ++i) {
        // No entry after the first three may come from the simulator folder.
        EXPECT_FALSE(ports[i].systemLocation.startsWith(folder.path()));
        // Index 3 is the first system port and has no system port before it, so pairs are compared
        // from index 4 on.
        if (i > 3) {
            EXPECT_LE(key(ports[i - 1].displayName), key(ports[i].displayName))
                << ports[i - 1].displayName.toStdString() << " before "
                << ports[i].displayName.toStdString();
        }
    }
}

// A port is a terminal the panel can open; anything else in the folder is no port at all.
TEST(SystemSerialPortListTest, OnlyLinksToCharacterDevicesAreListed) {
    // /dev/null is listed as well as the terminal, so the rule is a character device behind a
    // link, not a terminal.
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.isValid());
    QTemporaryDir elsewhere;
    const QString regularFile = elsewhere.filePath("file");
    ASSERT_TRUE(QFile(regularFile).open(QIODevice::WriteOnly));
    // Returns a maker that links an entry to the given target, so each case below only names its
    // target.
    const auto linkTo = [](const QString& target) {
        return [target](const QString& entry) { return QFile::link(target, entry); };
    };
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        bool listed;
    } cases[] = {
        {"a link to a pseudo-terminal", linkTo(terminal.devicePath()), true},
        {"a link to /dev/null", linkTo("/dev/null"), true},
        {"a regular file",
         [](const QString& entry) { return QFile(entry).open(QIODevice::WriteOnly); }, false},
        {"a link to a regular file", linkTo(regularFile), false},
        {"a dangling link", linkTo("/dev/tavrel-no-such-port"), false},
        {"a link to a folder", linkTo(elsewhere.path()), false},
        {"a folder", [](const QString& entry) { return QDir().mkdir(entry); }, false},
    };
    // Built once; each case expects this list unchanged after its optional simulator entry.
    const Entries system = systemPorts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that nothing an earlier case made can appear in a later
        // list.
        QTemporaryDir folder;
        const QString entry = folder.filePath("kelvane");
        ASSERT_TRUE(c.make(entry));
        const Entries simulated = c.listed ? Entries{{"kelvane", entry}} : Entries{};

        EXPECT_EQ(SystemSerialPortList(folder.path()).ports(), simulated + system);
    }
}

// Anyone who can write the folder could slip in a port that sorts first and receive the
// panel's whole start; the system's own ports are still offered.
TEST(SystemSerialPortListTest, AFolderOthersCanWriteListsNoSimulatorPort) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.isValid());
    // Read and enter for group and others without write; added to kOwnerOnly it gives 0755.
    constexpr QFile::Permissions kReadable =
        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // A write bit for group or others, even without read as in 0720, is enough to drop the
    // folder's ports; read and enter alone, as in 0755, are not.
    const struct {
        const char* what;
        QFile::Permissions permissions;
        bool listed;
    } cases[] = {
        {"0700", kOwnerOnly, true},
        {"0755", kOwnerOnly | kReadable, true},
        {"0770, the group may write",
         kOwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup, false},
        {"0720, the group may only write", kOwnerOnly | QFile::WriteGroup, false},
        {"0707, others may write",
         kOwnerOnly | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther, false},
        {"0777", kOwnerOnly | kReadable | QFile::WriteGroup | QFile::WriteOther, false},
    };
    const Entries system = systemPorts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString port = folder.filePath("kelvane");
        ASSERT_TRUE(QFile::link(terminal.devicePath(), port));
        // The link is made while the folder still has its own permissions; only then does the
        // case's mode apply.
        ASSERT_TRUE(QFile::setPermissions(folder.path(), c.permissions));
        const Entries simulated = c.listed ? Entries{{"kelvane", port}} : Entries{};

        EXPECT_EQ(SystemSerialPortList(folder.path()).ports(), simulated + system);
    }
}

// Only root may hand a folder to another owner, so the test is skipped otherwise.
TEST(SystemSerialPortListTest, AnotherUsersFolderListsNoSimulatorPort) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.isValid());
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::link(terminal.devicePath(), folder.filePath("kelvane")));
    ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), 65534, 65534), 0);

    // The link points at a working terminal, so only the folder's owner keeps it out of the list.
    EXPECT_EQ(SystemSerialPortList(folder.path()).ports(), systemPorts());
}

// As the tester found it: with no runtime folder, a port planted in the temporary folder's
// shared kelvane-ports must not reach the panel; the user's own folder beside it does.
TEST(SystemSerialPortListTest, ThePanelLooksOnlyInTheUsersOwnFolder) {
    PseudoTerminal planted;
    PseudoTerminal own;
    ASSERT_TRUE(planted.isValid() && own.isValid());
    // TMPDIR for this test: the shared kelvane-ports and the user's kelvane-ports-<euid> sit side
    // by side, both 0700 and both the user's, so only their names tell them apart.
    QTemporaryDir tmp;
    const QDir shared(tmp.filePath("kelvane-ports"));
    const QDir mine(tmp.filePath(QStringLiteral("kelvane-ports-%1").arg(::geteuid())));
    ASSERT_TRUE(QDir().mkdir(shared.path(), kOwnerOnly));
    ASSERT_TRUE(QDir().mkdir(mine.path(), kOwnerOnly));
    // "0-first" would sort ahead of "kelvane" if the shared folder were read.
    ASSERT_TRUE(QFile::link(planted.devicePath(), shared.filePath("0-first")));
    ASSERT_TRUE(QFile::link(own.devicePath(), mine.filePath("kelvane")));
    // Built before the environment changes; it names its folder outright, so the environment plays
    // no part in it.
    const Entries system = systemPorts();
    ScopedEnvironment environment;
    environment.unset("XDG_RUNTIME_DIR");
    environment.set("TMPDIR", tmp.path());

    const Entries simulated{{"kelvane", mine.filePath("kelvane")}};

    // With XDG_RUNTIME_DIR unset, the default list reads TMPDIR/kelvane-ports-<euid>, so the
    // planted link is never seen.
    EXPECT_EQ(SystemSerialPortList().ports(), simulated + system);
}

} // namespace
