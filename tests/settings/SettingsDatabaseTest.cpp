#include "Printing.h"
#include "SettingsFile.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const QStringList kDefaultVideo = {"1", "5", "5", "5", "A1", "0", "0", "0", "0"};
const QStringList kDefaultAudio = {"0", "1", "4", "4", "4"};
const QStringList kDefaultPortZone = {"1", "1", "1", "1", "0", "0", "0", "0"};

class SettingsDatabaseTest : public ::testing::Test {
protected:
    // Starts the application as a fresh process would; false when it had to quit.
    bool start(const QString& applicationDataFolder) {
        app.reset();
        session.reset();
        session = std::make_unique<PanelSession>(test.platform);
        app = std::make_unique<ApplicationStart>(*session, applicationDataFolder);
        return app->open();
    }
    bool start() { return start(dataHome.path()); }

    SettingsStore& db() { return *session->settings; }
    // How the panel words a message about its settings file.
    QString aboutFile(const QString& text) const { return text + "\n\nSettings file: " + file(); }
    QString file() const { return dataHome.filePath("Quillmere/Tavrel/Tavrel_Data.rsd"); }
    QList<QStringList> rows(const QString& table) const {
        return SettingsFile::rows(file(), table);
    }

    QTemporaryDir dataHome;
    TestPlatform test;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
};

TEST_F(SettingsDatabaseTest, FirstStartCreatesFoldersFileTablesAndExactlyTheDefaultRows) {
    ASSERT_TRUE(start());

    EXPECT_TRUE(QDir(dataHome.filePath("Quillmere")).exists());
    EXPECT_EQ(session->settingsFolder, dataHome.filePath("Quillmere/Tavrel"));
    EXPECT_EQ(session->settingsFile, file());
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_TRUE(test.dialogs.messages().isEmpty());

    QStringList schema;
    for (const QStringList& object : rows("sqlite_master"))
        schema << object.at(4);
    // SQLite keeps the statements as they were given, but for the leading keywords.
    EXPECT_EQ(schema,
              (QStringList{"CREATE TABLE Video (Monitor String, Projector String, ZoneA String, "
                           "ZoneB String, AVSource String, Split Boolean, Scaler Integer, "
                           "Microphone Boolean, SerialPort Integer)",
                           "CREATE TABLE Audio (AudioOn Boolean, Amp String, PC String, ZoneA "
                           "String, ZoneB String)",
                           "CREATE TABLE PortZone (P1 Boolean, P2 Boolean, P3 Boolean, P4 "
                           "Boolean, P5 Boolean, P6 Boolean, P7 Boolean, P8 Boolean)",
                           "CREATE TABLE SerialPortLocation (SystemLocation String)"}));

    EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideo});
    EXPECT_EQ(rows("Audio"), QList<QStringList>{kDefaultAudio});
    EXPECT_EQ(rows("PortZone"), QList<QStringList>{kDefaultPortZone});
    EXPECT_EQ(rows("SerialPortLocation"), QList<QStringList>{{""}});
}

TEST_F(SettingsDatabaseTest, SecondStartKeepsWhatWasStored) {
    ASSERT_TRUE(start());
    ASSERT_FALSE(db().storeScaler(2));
    ASSERT_FALSE(db().storePortZones({{false, true, true, true, false, false, false, true}}));

    ASSERT_TRUE(start());

    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "2", "0", "0"}}));
    EXPECT_EQ(rows("Audio"), QList<QStringList>{kDefaultAudio});
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"0", "1", "1", "1", "0", "0", "0", "1"}}));
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(SettingsDatabaseTest, ResetBringsTheDefaultRowsBackIncludingSerialPortZero) {
    ASSERT_TRUE(start());
    ASSERT_FALSE(db().storeSerialPort(3));
    ASSERT_FALSE(db().storeAudio({true, "2", "4", "4", "4"}, false));
    SettingsFile::execute(file(), {"INSERT INTO PortZone VALUES (0, 0, 0, 0, 0, 0, 0, 0)"});

    SettingsFile::execute(file(),
                          {"UPDATE SerialPortLocation SET SystemLocation = '/dev/ttyUSB3'"});

    EXPECT_FALSE(db().resetToDefaults());

    EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideo});
    EXPECT_EQ(rows("Audio"), QList<QStringList>{kDefaultAudio});
    EXPECT_EQ(rows("PortZone"), QList<QStringList>{kDefaultPortZone});
    EXPECT_EQ(rows("SerialPortLocation"), QList<QStringList>{{""}});
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(SettingsDatabaseTest, ReadersAndWritersUseTheFirstRowWhenRowsWereAddedByHand) {
    ASSERT_TRUE(start());
    SettingsFile::execute(file(),
                          {"INSERT INTO Video VALUES ('2', '2', '2', '2', 'A4', 1, 3, 1, 7)"});

    ASSERT_FALSE(db().storeScaler(3));

    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "3", "0", "0"},
                                                 {"2", "2", "2", "2", "A4", "1", "3", "1", "7"}}));
    const auto first = db().video();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->monitor, "1");
    EXPECT_EQ(first->serialPort, 0);
}

// A writer on a table emptied by hand stores nothing and gives no error; for both endings of
// the sequence (the port zones end without END TRANSACTION) no transaction stays open behind
// the panel's back (another writer can still write).
TEST_F(SettingsDatabaseTest,
       WriterOnAnEmptiedTableStoresNothingShowsNothingAndLeavesNoTransaction) {
    const struct {
        const char* table;
        std::function<std::optional<SettingsError>(SettingsStore&)> store;
        const char* defaultRow;
    } cases[] = {
        {"PortZone",
         [](SettingsStore& s) {
             return s.storePortZones({{false, true, true, true}});
         },
         "INSERT INTO PortZone VALUES (1, 1, 1, 1, 0, 0, 0, 0)"},
        {"Audio", [](SettingsStore& s) { return s.storeAudioOff(); },
         "INSERT INTO Audio VALUES (0, '1', '4', '4', '4')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(start());
        SettingsFile::execute(file(), {QStringLiteral("DELETE FROM %1").arg(c.table)});

        EXPECT_FALSE(c.store(db()));

        EXPECT_TRUE(rows(c.table).isEmpty());
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
        SettingsFile::execute(file(), {"UPDATE Video SET Scaler = 1"});
        EXPECT_EQ(rows("Video").value(0).value(6), "1");
        SettingsFile::execute(file(), {c.defaultRow});
    }
}

TEST_F(SettingsDatabaseTest, FailingUpdateGivesTheDatabaseMessageAndRollsBack) {
    ASSERT_TRUE(start());
    SettingsFile::execute(file(),
                          {"CREATE TRIGGER refuse BEFORE UPDATE OF Split ON Video BEGIN "
                           "SELECT RAISE(ABORT, 'the settings file refuses this change'); END"});

    const auto error = db().storeRouting({"3", "5", "5", "5", "A1", true});

    ASSERT_TRUE(error);
    EXPECT_EQ(db().aboutTheFile(error->message),
              aboutFile("the settings file refuses this change"));
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideo});
    // Rolled back and ended: the next store goes through.
    EXPECT_FALSE(db().storeScaler(2));
    EXPECT_EQ(rows("Video").value(0).value(6), "2");
}

// A reset cut short (here the file refuses the new PortZoneColumn row, as a crash or a full disk
// would) changes nothing: the operator's rows are all still there, and the file still stores.
TEST_F(SettingsDatabaseTest, AResetThatFailsHalfwayLeavesEveryRowAsItWas) {
    ASSERT_TRUE(start());
    ASSERT_FALSE(db().storeScaler(2));
    ASSERT_FALSE(db().storeAudio({true, "3", "4", "4", "4"}, false));
    SettingsFile::execute(file(), {"CREATE TRIGGER refuse BEFORE INSERT ON PortZone BEGIN "
                                   "SELECT RAISE(ABORT, 'database or disk is full'); END"});
    const QList<QList<QStringList>> before = {rows("Video"), rows("Audio"), rows("PortZone")};

    const auto error = db().resetToDefaults();

    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "database or disk is full");
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    EXPECT_EQ((QList<QList<QStringList>>{rows("Video"), rows("Audio"), rows("PortZone")}), before);
    EXPECT_FALSE(db().storeScaler(1));
    EXPECT_EQ(rows("Video").value(0).value(6), "1");
}

// Whenever the settings file cannot be had, the operator is told and the application quits,
// and whatever stood in the file's place is left exactly as it was.
TEST_F(SettingsDatabaseTest, SettingsThatCannotBeHadGiveAMessageAndQuitWithoutTouchingTheFile) {
    const QByteArray garbage = QByteArray("This is not a settings file.\n").repeated(40);
    struct Case {
        const char* what;
        std::function<void(const QString& home)> prepare;
        QString applicationData; // empty: the temporary folder
        QString expectedMessage; // empty: any message
    };
    const QList<Case> cases = {
        {"damaged file",
         [&](const QString& home) {
             QDir(home).mkpath("Quillmere/Tavrel");
             QFile f(home + "/Quillmere/Tavrel/Tavrel_Data.rsd");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(garbage);
         },
         {},
         "file is not a database"},
        {"a folder where the file should be",
         [](const QString& home) { QDir(home).mkpath("Quillmere/Tavrel/Tavrel_Data.rsd"); },
         {},
         "unable to open database file"},
        {"a link to nowhere where the file should be",
         [](const QString& home) {
             QDir(home).mkpath("Quillmere/Tavrel");
             QFile::link(home + "/nowhere/settings.rsd",
                         home + "/Quillmere/Tavrel/Tavrel_Data.rsd");
         },
         {},
         "Database Error\n\nThere was an error when creating the database."},
        {"a file where the maker's folder should be",
         [&](const QString& home) {
             QFile f(home + "/Quillmere");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(garbage);
         },
         {},
         {}},
        {"no application-data folder", [](const QString&) {}, "<none>", {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        c.prepare(home.path());
        test.dialogs.clear();

        EXPECT_FALSE(start(c.applicationData == "<none>" ? QString() : home.path()));

        ASSERT_EQ(test.dialogs.messages().size(), 1);
        if (!c.expectedMessage.isEmpty()) {
            EXPECT_EQ(test.dialogs.messages().first(), c.expectedMessage +
                                                           "\n\nSettings file: " + home.path() +
                                                           "/Quillmere/Tavrel/Tavrel_Data.rsd");
        }
        QFile damaged(home.filePath("Quillmere/Tavrel/Tavrel_Data.rsd"));
        QFile maker(home.filePath("Quillmere"));
        for (QFile* f : {&damaged, &maker}) {
            if (QFileInfo(f->fileName()).isFile() && f->open(QIODevice::ReadOnly)) {
                EXPECT_EQ(f->readAll(), garbage) << f->fileName().toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(home.filePath("nowhere/settings.rsd")));
    }
}

// A first start on a full disk: the file cannot be made whole. The operator is told that, with
// the file's name, nothing is left behind to pass for a settings file, and the panel ends.
TEST_F(SettingsDatabaseTest, AFirstStartOnAFullDiskSaysTheFileCouldNotBeMadeAndLeavesNothing) {
    // No write of this process may reach a file; the signal for that would end the test where a
    // full disk only fails the write, so it is ignored and the write fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);

    const bool started = start();

    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(started);
    ASSERT_EQ(test.dialogs.messages().size(), 1);
    const QString shown = test.dialogs.messages().first();
    EXPECT_TRUE(shown.startsWith("Database Error\n\nThere was an error when creating the "
                                 "database.\n\n"))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\n\nSettings file: " + file())) << shown.toStdString();
    EXPECT_FALSE(shown.contains("no such table"));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(file() + suffix)) << suffix;
}

} // namespace
