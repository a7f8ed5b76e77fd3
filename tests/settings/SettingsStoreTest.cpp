/*
 * Tests the settings store over the file that a first application start creates, reading the
 * results back through a Qt SQL connection of the test's own and through SettingsFile. Each store
 * case resets the file to its defaults, runs its setup SQL, calls one store method, then compares
 * the three tables flattened by storedRows() and the remembered port location. The refused variant
 * installs a trigger that aborts the store's statement, checks the returned message and the
 * unchanged rows, and drops the trigger again. SetUp must open the application before the reader
 * connection, so that the file and its tables exist.
 */
#include "SettingsFile.h"
#include "StoredRows.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Google Test finds these PrintTo overloads and uses them to print rows in failure messages: the
// five codes joined by commas, then the flags and numbers.
static void PrintTo(const VideoRow& row, std::ostream* os) {
    const QStringList codes = {row.monitor, row.projector, row.zoneA, row.zoneB, row.avSource};
    *os << codes.join(QLatin1Char(',')).toStdString() << " split " << row.split << " mic "
        << row.microphone << " scaler " << row.scaler << " port " << row.serialPort;
}

static void PrintTo(const AudioRow& row, std::ostream* os) {
    const QStringList codes = {row.amp, row.pc, row.zoneA, row.zoneB};
    *os << "on " << row.on << ' ' << codes.join(QLatin1Char(',')).toStdString();
}

// One letter per port: A when the port is in Zone A, otherwise B, so {true, false, true} prints as
// "ABA".
static void PrintTo(const PortZoneRow& row, std::ostream* os) {
    for (const bool inZoneA : row.inZoneA)
        *os << (inZoneA ? 'A' : 'B');
}

namespace {

// Video, Audio and PortZone rows, with '|' between tables and ',' between columns, in the same
// form as storedRows() output.
const QString kDefaultRows = QStringLiteral("1,5,5,5,A1,0,0,0,0|0,1,4,4,4|1,1,1,1,0,0,0,0");
// Placed inside a quoted SQL literal by the refusal trigger, so it must contain no single quote;
// each refused store must return exactly this text.
const QString kRefusal = QStringLiteral("the settings file refuses this change");

using Store = std::function<std::optional<SettingsError>(SettingsStore&)>;

// A store over the file of a first start, read back through a connection of the test's own.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<PanelSession>(test.platform);
        app = std::make_unique<ApplicationStart>(*session, dataHome.path());
        ASSERT_TRUE(app->open());
        // The connection is registered under kReader, so the helpers can fetch it by name;
        // TearDown has to remove it again before the next test adds it.
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kReader);
        reader.setDatabaseName(file());
        ASSERT_TRUE(reader.open());
    }
    void TearDown() override {
        // Passing false fetches the connection without reopening it. It is closed before
        // removeDatabase, and the helpers' local handles are already gone by then.
        QSqlDatabase::database(kReader, false).close();
        QSqlDatabase::removeDatabase(kReader);
    }

    SettingsStore& store() { return *session->settings; }
    QString file() const { return dataHome.filePath("Quillmere/Tavrel/Tavrel_Data.rsd"); }
    QString rows() {
        QSqlDatabase reader = QSqlDatabase::database(kReader, false);
        return storedRows(reader);
    }
    // Returns every column of the first result row as text, or an empty list when the query fails
    // or finds no row.
    QStringList firstRow(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(kReader, false));
        QStringList values;
        if (query.exec(sql) && query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
        }
        return values;
    }
    QList<QStringList> location() const {
        return SettingsFile::rows(file(), QStringLiteral("SerialPortLocation"));
    }
    // Another writer gets the file: the store left no transaction open behind it.
    void expectNoTransactionLeftOpen() {
        // Sets Scaler to its own value. Nothing changes, but the statement still needs the file's
        // write lock, so it cannot go through while the store holds a transaction open.
        SettingsFile::execute(file(), {"UPDATE Video SET Scaler = Scaler"});
    }

    static inline const QString kReader = QStringLiteral("settings-store-test");
    QTemporaryDir dataHome;
    TestPlatform test;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
};

struct StoreCase {
    const char* name;
    // For the reset case, this adds a second PortZone row and sets a location, both of which the
    // reset must clear.
    QStringList before; // run on the default rows first
    Store store;
    QString rows;          // the three tables afterwards, as storedRows() gives them
    QString location;      // the remembered port location afterwards
    // Text placed after BEFORE in the trigger. "UPDATE ON Video" gives "CREATE TRIGGER Refuse
    // BEFORE UPDATE ON Video BEGIN SELECT RAISE(ABORT, '...'); END".
    QString refusingEvent; // what a trigger refuses to make this store fail
};

const QList<StoreCase> kStoreCases = {
    {"routing",
     {},
     [](SettingsStore& s) {
         return s.storeRouting({"2", "3", "1", "5", "A3", true});
     },
     "2,3,1,5,A3,1,0,0,0|0,1,4,4,4|1,1,1,1,0,0,0,0",
     "",
     "UPDATE ON Video"},
    {"scaler",
     {},
     [](SettingsStore& s) { return s.storeScaler(2); },
     "1,5,5,5,A1,0,2,0,0|0,1,4,4,4|1,1,1,1,0,0,0,0",
     "",
     "UPDATE ON Video"},
    {"microphone",
     {},
     [](SettingsStore& s) { return s.storeMicrophone(true); },
     "1,5,5,5,A1,0,0,1,0|0,1,4,4,4|1,1,1,1,0,0,0,0",
     "",
     "UPDATE ON Video"},
    {"serial port",
     {},
     [](SettingsStore& s) { return s.storeSerialPort(3); },
     "1,5,5,5,A1,0,0,0,3|0,1,4,4,4|1,1,1,1,0,0,0,0",
     "",
     "UPDATE ON Video"},
    {"serial port location",
     {},
     [](SettingsStore& s) { return s.storeSerialPortLocation("/dev/ttyUSB1"); },
     kDefaultRows,
     "/dev/ttyUSB1",
     "UPDATE ON SerialPortLocation"},
    {"audio with the zones joined keeps Zone B's own choice",
     {"UPDATE Audio SET ZoneB = '3'"},
     [](SettingsStore& s) {
         // With false (zones joined), the stored ZoneB stays the '3' set by the setup SQL instead
         // of the '2' passed in, as the expected Audio row 1,2,3,1,3 shows.
         return s.storeAudio({true, "2", "3", "1", "2"}, false);
     },
     "1,5,5,5,A1,0,0,0,0|1,2,3,1,3|1,1,1,1,0,0,0,0",
     "",
     "UPDATE ON Audio"},
    {"audio with the zones split",
     {},
     [](SettingsStore& s) {
         // With true (zones split), ZoneB takes the passed '2'.
         return s.storeAudio({true, "2", "3", "1", "2"}, true);
     },
     "1,5,5,5,A1,0,0,0,0|1,2,3,1,2|1,1,1,1,0,0,0,0",
     "",
     "UPDATE ON Audio"},
    {"audio off keeps the choices for On",
     {"UPDATE Audio SET AudioOn = 1, Amp = '3', ZoneB = '2'"},
     [](SettingsStore& s) { return s.storeAudioOff(); },
     "1,5,5,5,A1,0,0,0,0|0,3,4,4,2|1,1,1,1,0,0,0,0",
     "",
     "UPDATE ON Audio"},
    {"port zones",
     {},
     [](SettingsStore& s) {
         return s.storePortZones({{false, true, true, true, false, false, false, true}});
     },
     "1,5,5,5,A1,0,0,0,0|0,1,4,4,4|0,1,1,1,0,0,0,1",
     "",
     "UPDATE ON PortZone"},
    {"reset",
     {"UPDATE Video SET Monitor = '2', SerialPort = 3", "UPDATE Audio SET AudioOn = 1",
      "INSERT INTO PortZone VALUES (0, 0, 0, 0, 0, 0, 0, 0)",
      "UPDATE SerialPortLocation SET SystemLocation = '/dev/ttyUSB3'"},
     [](SettingsStore& s) { return s.resetToDefaults(); },
     kDefaultRows,
     "",
     "INSERT ON PortZone"},
};

TEST_F(SettingsStoreTest, EachStoreWritesExactlyItsRowAndEndsItsTransaction) {
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        // Each case first resets to the defaults, so no case depends on the rows an earlier case
        // left.
        ASSERT_FALSE(store().resetToDefaults());
        SettingsFile::execute(file(), c.before);

        const std::optional<SettingsError> error = c.store(store());

        EXPECT_FALSE(error) << qPrintable(error ? error->message : QString());
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(location(), QList<QStringList>{{c.location}});
        expectNoTransactionLeftOpen();
    }
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// The file refuses the store: the database's words come back, every row is as it was, the
// file still takes the next writer, and the store itself has told the operator nothing.
TEST_F(SettingsStoreTest, ARefusedStoreGivesTheDatabaseMessageRollsBackAndShowsNothing) {
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(store().resetToDefaults());
        SettingsFile::execute(file(), c.before);
        const QString before = rows();
        const QList<QStringList> locationBefore = location();
        // %1 takes the case's event and %2 the refusal text.
        SettingsFile::execute(file(), {QStringLiteral("CREATE TRIGGER Refuse BEFORE %1 BEGIN "
                                                      "SELECT RAISE(ABORT, '%2'); END")
                                           .arg(c.refusingEvent, kRefusal)});

        const std::optional<SettingsError> error = c.store(store());

        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, kRefusal);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(location(), locationBefore);
        // Dropped before the transaction check, because an UPDATE ON Video trigger would otherwise
        // also refuse that check's update, and the next case's reset and store.
        SettingsFile::execute(file(), {"DROP TRIGGER Refuse"});
        expectNoTransactionLeftOpen();
    }
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// Empty codes (a selector with nothing chosen) go into the file as empty text, never as NULL;
// a port location that was never had is NULL, as it has always been.
TEST_F(SettingsStoreTest, EmptyCodesAreStoredAsEmptyTextAndNoLocationAsNull) {
    // Default-constructed QStrings are passed on purpose: the typeof() queries below show whether
    // they reach the file as text or as NULL.
    ASSERT_FALSE(
        store().storeRouting({QString(), QString(), QString(), QString(), QString(), false}));
    ASSERT_FALSE(store().storeAudio({true, QString(), QString(), QString(), QString()}, true));
    ASSERT_FALSE(store().storeSerialPortLocation(QString()));

    EXPECT_EQ(firstRow("SELECT typeof(Monitor), typeof(Projector), typeof(ZoneA), "
                       "typeof(ZoneB), typeof(AVSource) FROM Video"),
              (QStringList{"text", "text", "text", "text", "text"}));
    EXPECT_EQ(firstRow("SELECT typeof(Amp), typeof(PC), typeof(ZoneA), typeof(ZoneB) FROM Audio"),
              (QStringList{"text", "text", "text", "text"}));
    EXPECT_EQ(firstRow("SELECT typeof(SystemLocation) FROM SerialPortLocation"),
              QStringList{"null"});
}

TEST_F(SettingsStoreTest, ReadsGiveTheFirstRowTypedWithValuesOutsideTheirSetAsDefaults) {
    SettingsFile::execute(
        file(), {"UPDATE Video SET Monitor = '2', Projector = '3', ZoneA = '1', ZoneB = '9', "
                 "AVSource = 'A4', Split = 1, Scaler = 3, Microphone = 1, SerialPort = 2",
                 "INSERT INTO Video VALUES ('3', '3', '3', '3', 'A2', 0, 1, 0, 5)",
                 "UPDATE Audio SET AudioOn = 1, Amp = '2', PC = '3', ZoneA = '1', ZoneB = '2'",
                 "UPDATE PortZone SET P1 = 0, P6 = 1",
                 "UPDATE SerialPortLocation SET SystemLocation = '/dev/ttyUSB2'"});

    // ZoneB '9' is outside its set and reads back as the default '5'. The second Video row is
    // ignored, because reads take the first row.
    EXPECT_EQ(store().video(), (VideoRow{"2", "3", "1", "5", "A4", true, true, 3, 2}));
    EXPECT_EQ(store().audio(), (AudioRow{true, "2", "3", "1", "2"}));
    // Only P1 is cleared and P6 set, so the defaults 1,1,1,1,0,0,0,0 become 0,1,1,1,0,1,0,0.
    EXPECT_EQ(store().portZones(),
              (PortZoneRow{{false, true, true, true, false, true, false, false}}));
    EXPECT_EQ(store().storedZoneBAudio(), "2");
    EXPECT_EQ(store().serialPortIndex(), 2);
    EXPECT_EQ(store().serialPortLocation(), "/dev/ttyUSB2");
}

TEST_F(SettingsStoreTest, ReadsOfTablesWithoutARowGiveNothing) {
    // Every table is emptied, so each read below should give an empty optional rather than a
    // default value.
    SettingsFile::execute(file(), {"DELETE FROM Video", "DELETE FROM Audio", "DELETE FROM PortZone",
                                   "DELETE FROM SerialPortLocation"});

    EXPECT_FALSE(store().video());
    EXPECT_FALSE(store().audio());
    EXPECT_FALSE(store().portZones());
    EXPECT_FALSE(store().storedZoneBAudio());
    EXPECT_FALSE(store().serialPortIndex());
    EXPECT_FALSE(store().serialPortLocation());
}

} // namespace
