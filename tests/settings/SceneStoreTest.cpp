/*
 * Starts the application on a temporary data home and checks the Scenes table of its settings
 * file, both through SceneStore and through a SettingsFile connection of the test's own. A shared
 * list of write cases is run twice. The first run checks the rows and the listing each write
 * leaves; the second has a trigger refuse the write, and checks that the database message comes
 * back and nothing changes. Further tests cover writes to missing ids or a missing table, names
 * that look like SQL, damaged or hand-made tables listed without being mended, a failed read, and
 * a reset and a repairing start leaving scenes alone. The last two tests check the static name and
 * state rules of SceneStore.
 */
#include "settings/SceneStore.h"

#include "Printing.h"
#include "SettingsFile.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Lets gtest print a SceneRow when a comparison fails. It gives the id and quoted name, then
// either the damage reason alone or the state: nine codes, split, scaler, microphone, audio on,
// and one letter per port, A for zone A and B otherwise.
static void PrintTo(const SceneRow& row, std::ostream* os) {
    *os << "#" << row.id << " \"" << row.name.toStdString() << "\" ";
    // A row without a state is damaged, and its reason is all there is to show.
    if (!row.state) {
        *os << "damaged: " << row.damage.toStdString();
        return;
    }
    const SceneState& s = *row.state;
    const QStringList codes = {s.routing.monitor, s.routing.projector, s.routing.zoneA,
                               s.routing.zoneB,   s.routing.avSource,  s.audio.amp,
                               s.audio.pc,        s.audio.zoneA,       s.audio.zoneB};
    *os << codes.join(QLatin1Char(',')).toStdString() << " split " << s.routing.split << " scaler "
        << s.scaler << " mic " << s.microphone << " audio " << s.audio.on << " ports ";
    for (const bool inZoneA : s.ports.inZoneA)
        *os << (inZoneA ? 'A' : 'B');
    // A row with a state can still carry damage text, which is printed after the state.
    if (!row.damage.isEmpty())
        *os << " damage: " << row.damage.toStdString();
}

namespace {

// Fields follow the order of the Scenes columns after Position: the routing codes with split, the
// scaler, the microphone, audio on with its four codes, then eight port flags lining up with P1 to
// P8.
const SceneState kHall{{"2", "3", "1", "5", "A3", true},
                       2,
                       true,
                       {true, "2", "3", "1", "4"},
                       {{true, false, true, false, false, false, false, true}}};
// kHall's columns after Name and Position, as the file gives them back.
const QStringList kHallColumns = {"2", "3", "1", "5", "A3", "1", "2", "1", "1", "2", "3",
                                  "1", "4", "1", "0", "1",  "0", "0", "0", "0", "1"};

const SceneState kChapel{{"1", "5", "5", "5", "A1", false},
                         0,
                         false,
                         {false, "1", "4", "4", "4"},
                         {{true, true, true, true, false, false, false, false}}};
// Booleans come back from the file as "1" and "0", and the codes come back as written.
const QStringList kChapelColumns = {"1", "5", "5", "5", "A1", "0", "0", "0", "0", "1", "4",
                                    "4", "4", "1", "1", "1",  "1", "0", "0", "0", "0"};

// The same columns in SQL, for rows written by hand.
const QString kHallValues =
    QStringLiteral("'2', '3', '1', '5', 'A3', 1, 2, 1, 1, '2', '3', '1', '4', 1, 0, 1, 0, 0, 0, "
                   "0, 1");

// Compared against the statement SQLite keeps in sqlite_master, so the table must be created with
// exactly this text, including the String and Boolean type names.
const QString kCreateScenes = QStringLiteral(
    "CREATE TABLE Scenes (Name Text, Position Integer, Monitor String, Projector String, ZoneA "
    "String, ZoneB String, AVSource String, Split Boolean, Scaler Integer, Microphone Boolean, "
    "AudioOn Boolean, Amp String, PC String, AudioZoneA String, AudioZoneB String, P1 Boolean, P2 "
    "Boolean, P3 Boolean, P4 Boolean, P5 Boolean, P6 Boolean, P7 Boolean, P8 Boolean)");

// Raised by the refusing trigger and expected back, word for word, as the error's message.
const QString kRefusal = QStringLiteral("the settings file refuses this change");

// An expected file row: the name, the position as text, then the state's columns.
QStringList row(const QString& name, int position, const QStringList& state) {
    return QStringList{name, QString::number(position)} + state;
}

SceneRow whole(qint64 id, const QString& name, const SceneState& state) {
    return {id, name, state, {}};
}

// A damaged row has no state, only its reason.
SceneRow damaged(qint64 id, const QString& name, const QString& damage) {
    return {id, name, std::nullopt, damage};
}

// The scenes of a settings file made by a first start, read back through a connection of the
// test's own.
class SceneStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(start()); }

    // Starts the application as a fresh process would; false when it had to quit.
    bool start() {
        // The old app is dropped before the session it was given, then a new pair is built as a
        // fresh process would build it.
        app.reset();
        session.reset();
        session = std::make_unique<PanelSession>(test.platform);
        app = std::make_unique<ApplicationStart>(*session, dataHome.path());
        return app->open();
    }

    // Returns a fresh SceneStore on each call, taken from the current session, so it follows a
    // restart by start().
    SceneStore store() { return session->settings->scenes(); }
    QString file() const { return dataHome.filePath("Quillmere/Tavrel/Tavrel_Data.rsd"); }
    QList<QStringList> rows(const QString& table = QStringLiteral("Scenes")) const {
        return SettingsFile::rows(file(), table);
    }
    QStringList tables() const {
        QStringList names;
        // Each sqlite_master row is type, name, tbl_name, rootpage and sql, so index 1 is the
        // object's name and index 4 is its statement.
        for (const QStringList& object : rows(QStringLiteral("sqlite_master")))
            names << object.value(1);
        return names;
    }
    // Hall, Chapel and Foyer, saved in that order as ids 1, 2 and 3.
    void addThree() {
        // Dropping the table restarts its rowids, so every loop round gets ids 1 to 3 and
        // positions 0 to 2. The drop also removes any trigger the previous case left on Scenes.
        SettingsFile::execute(file(), {"DROP TABLE IF EXISTS Scenes"});
        ASSERT_FALSE(store().add("Hall", kHall));
        ASSERT_FALSE(store().add("Chapel", kChapel));
        ASSERT_FALSE(store().add("Foyer", kHall));
    }
    // Another writer gets the file: the store left no transaction open behind it.
    void expectNoTransactionLeftOpen() {
        // This update changes nothing but still needs a write lock, which it cannot get while the
        // store keeps a write transaction open on the file.
        SettingsFile::execute(file(), {"UPDATE Video SET Scaler = Scaler"});
    }

    QTemporaryDir dataHome;
    TestPlatform test;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
};

TEST_F(SceneStoreTest, AFileWithoutScenesListsNoneAndTheFirstAddMakesTheTable) {
    // With no Scenes table the listing is empty and carries no error, and reading does not create
    // the table.
    const SceneStore::Listing none = store().scenes();
    EXPECT_TRUE(none.scenes.isEmpty());
    EXPECT_FALSE(none.error);
    EXPECT_FALSE(tables().contains("Scenes"));

    ASSERT_FALSE(store().add("Hall", kHall));
    ASSERT_FALSE(store().add("Chapel", kChapel));

    const QList<QStringList> master = rows("sqlite_master");
    const auto scenesTable = std::find_if(
        master.begin(), master.end(), [](const QStringList& o) { return o.value(1) == "Scenes"; });
    ASSERT_NE(scenesTable, master.end());
    EXPECT_EQ(scenesTable->value(4), kCreateScenes);
    EXPECT_EQ(rows(),
              (QList<QStringList>{row("Hall", 0, kHallColumns), row("Chapel", 1, kChapelColumns)}));
    const SceneStore::Listing listing = store().scenes();
    EXPECT_FALSE(listing.error);
    EXPECT_EQ(listing.scenes,
              (QList<SceneRow>{whole(1, "Hall", kHall), whole(2, "Chapel", kChapel)}));
    expectNoTransactionLeftOpen();
}

// One write run against the three scenes of addThree, with what it must leave behind.
struct WriteCase {
    const char* name;
    std::function<std::optional<SettingsError>(SceneStore&)> write;
    QList<QStringList> rows; // the Scenes table afterwards, in rowid order
    QStringList listed;      // the names as listed afterwards
    QString refusingEvent;   // what a trigger refuses to make this write fail
};

const QList<WriteCase> kWriteCases = {
    {"add after the others",
     [](SceneStore& s) { return s.add("Nave", kChapel); },
     {row("Hall", 0, kHallColumns), row("Chapel", 1, kChapelColumns), row("Foyer", 2, kHallColumns),
      row("Nave", 3, kChapelColumns)},
     {"Hall", "Chapel", "Foyer", "Nave"},
     "INSERT ON Scenes"},
    {"save over keeps name and place",
     [](SceneStore& s) { return s.saveOver(2, kHall); },
     {row("Hall", 0, kHallColumns), row("Chapel", 1, kHallColumns), row("Foyer", 2, kHallColumns)},
     {"Hall", "Chapel", "Foyer"},
     "UPDATE ON Scenes"},
    {"rename",
     [](SceneStore& s) { return s.rename(2, "Crypt"); },
     {row("Hall", 0, kHallColumns), row("Crypt", 1, kChapelColumns), row("Foyer", 2, kHallColumns)},
     {"Hall", "Crypt", "Foyer"},
     "UPDATE ON Scenes"},
    {"remove",
     [](SceneStore& s) { return s.remove(2); },
     {row("Hall", 0, kHallColumns), row("Foyer", 2, kHallColumns)},
     {"Hall", "Foyer"},
     "DELETE ON Scenes"},
    {"reorder all",
     [](SceneStore& s) {
         // The listed ids take places 0, 1 and 2 in turn, giving Foyer 0, Hall 1 and Chapel 2,
         // while the file keeps its rowid order.
         return s.reorder({3, 1, 2});
     },
     {row("Hall", 1, kHallColumns), row("Chapel", 2, kChapelColumns),
      row("Foyer", 0, kHallColumns)},
     {"Foyer", "Hall", "Chapel"},
     "UPDATE ON Scenes"},
    {"reorder some: the others follow in their order",
     [](SceneStore& s) { return s.reorder({2}); },
     {row("Hall", 1, kHallColumns), row("Chapel", 0, kChapelColumns),
      row("Foyer", 2, kHallColumns)},
     {"Chapel", "Hall", "Foyer"},
     "UPDATE ON Scenes"},
    {"import adds after the others and replaces",
     [](SceneStore& s) {
         // Nave and Porch are added at places 3 and 4. Id 1 gets kChapel's state but keeps the
         // name Hall and place 0.
         return s.importScenes({{{"Nave", kChapel}, {"Porch", kHall}}, {{1, kChapel}}});
     },
     {row("Hall", 0, kChapelColumns), row("Chapel", 1, kChapelColumns),
      row("Foyer", 2, kHallColumns), row("Nave", 3, kChapelColumns), row("Porch", 4, kHallColumns)},
     {"Hall", "Chapel", "Foyer", "Nave", "Porch"},
     // The adds are made first: refusing the replacement shows they are undone with it.
     "UPDATE ON Scenes"},
};

TEST_F(SceneStoreTest, EachWriteChangesExactlyItsRowsAndTheListingFollows) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same three scenes, so no case sees another's writes.
        addThree();

        SceneStore scenes = store();
        const std::optional<SettingsError> error = c.write(scenes);

        // The message is printed only when a write unexpectedly fails.
        EXPECT_FALSE(error) << qPrintable(error ? error->message : QString());
        EXPECT_EQ(rows(), c.rows);
        QStringList listed;
        for (const SceneRow& scene : store().scenes().scenes)
            listed << scene.name;
        EXPECT_EQ(listed, c.listed);
        expectNoTransactionLeftOpen();
    }
}

TEST_F(SceneStoreTest, ARefusedWriteGivesTheDatabaseMessageAndLeavesTheRowsAsTheyWere) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.name);
        addThree();
        const QList<QStringList> before = rows();
        // The trigger is made on another connection after addThree, so the store meets it on its
        // next write of that kind.
        SettingsFile::execute(file(), {QStringLiteral("CREATE TRIGGER Refuse BEFORE %1 BEGIN "
                                                      "SELECT RAISE(ABORT, '%2'); END")
                                           .arg(c.refusingEvent, kRefusal)});

        SceneStore scenes = store();
        const std::optional<SettingsError> error = c.write(scenes);

        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, kRefusal);
        // Rows equal to the snapshot show that the whole write was rolled back.
        EXPECT_EQ(rows(), before);
        expectNoTransactionLeftOpen();
    }
    // Refusals are returned to the caller, and none of them reached the test platform's dialogs.
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// Id 9 is not one of the three scenes. Reorder also names the valid id 3 and import also adds
// Nave; the unchanged rows show those parts are not applied either.
TEST_F(SceneStoreTest, AWriteToAMissingSceneIsAnErrorAndChangesNothing) {
    const QString missing = QStringLiteral("There is no scene with the id 9 in the settings file.");
    const struct {
        const char* name;
        std::function<std::optional<SettingsError>(SceneStore&)> write;
    } cases[] = {
        {"save over", [](SceneStore& s) { return s.saveOver(9, kChapel); }},
        {"rename", [](SceneStore& s) { return s.rename(9, "Crypt"); }},
        {"remove", [](SceneStore& s) { return s.remove(9); }},
        {"reorder",
         [](SceneStore& s) {
             return s.reorder({3, 9});
         }},
        {"import",
         [](SceneStore& s) {
             return s.importScenes({{{"Nave", kChapel}}, {{9, kHall}}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addThree();
        const QList<QStringList> before = rows();

        SceneStore scenes = store();
        const std::optional<SettingsError> error = c.write(scenes);

        ASSERT_TRUE(error);
        EXPECT_EQ(error->message, missing);
        EXPECT_EQ(rows(), before);
        expectNoTransactionLeftOpen();
    }
}

// Without the table, rename and reorder fail with SQLite's own message, and the failure does not
// create the table as an add would.
TEST_F(SceneStoreTest, WritesToAFileWithoutScenesOtherThanAddingFailAndMakeNoTable) {
    EXPECT_EQ(store().rename(1, "Crypt").value_or(SettingsError{}).message,
              "no such table: Scenes");
    EXPECT_EQ(store().reorder({1}).value_or(SettingsError{}).message, "no such table: Scenes");
    EXPECT_FALSE(tables().contains("Scenes"));
}

// Each name is written to the file as given and comes back unchanged, both in the file and in the
// listing.
TEST_F(SceneStoreTest, NamesAreStoredLiterallyNeverAsSql) {
    const QString name = QStringLiteral("Bob's'); DROP TABLE Video; --");
    const QString other = QStringLiteral("\" OR 1=1; DELETE FROM Scenes; --");
    // Text that SQLite would take for a number in a column without text affinity.
    const QString numberLike = QStringLiteral("007");

    ASSERT_FALSE(store().add(name, kHall));
    ASSERT_FALSE(store().add("Chapel", kChapel));
    ASSERT_FALSE(store().rename(2, other));
    // Expected back as 007, not 7.
    ASSERT_FALSE(store().add(numberLike, kHall));

    EXPECT_EQ(rows(), (QList<QStringList>{row(name, 0, kHallColumns), row(other, 1, kChapelColumns),
                                          row(numberLike, 2, kHallColumns)}));
    // The Video table still exists with its one row.
    EXPECT_EQ(rows("Video").size(), 1);
    EXPECT_EQ(store().scenes().scenes,
              (QList<SceneRow>{whole(1, name, kHall), whole(2, other, kChapel),
                               whole(3, numberLike, kHall)}));
}

// Rows as a person with an SQLite shell might leave them. Each damaged row says why and has no
// state; the whole rows around them are listed as ever, in the order of Position; reading
// writes nothing, not even a value it could mend.
TEST_F(SceneStoreTest, DamagedRowsAreListedWithTheirReasonAndLeftAsTheyAre) {
    // One character over the 40 allowed.
    const QString fortyOne = QString(41, QLatin1Char('n'));
    SettingsFile::execute(
        file(),
        {kCreateScenes, "INSERT INTO Scenes VALUES ('Hall', 0, " + kHallValues + ")",
         "INSERT INTO Scenes VALUES ('Bad amp', 2, '2', '3', '1', '5', 'A3', 1, 2, 1, 1, '7', "
         "'3', '1', '4', 1, 0, 1, 0, 0, 0, 0, 1)",
         "INSERT INTO Scenes VALUES ('No monitor', 3, NULL, '3', '1', '5', 'A3', 1, 2, 1, 1, "
         "'2', '3', '1', '4', 1, 0, 1, 0, 0, 0, 0, 1)",
         "INSERT INTO Scenes VALUES ('" + fortyOne + "', 4, " + kHallValues + ")",
         "INSERT INTO Scenes VALUES ('HALL', 5, " + kHallValues + ")",
         // Older hands wrote true and false as text; that is still a whole row.
         "INSERT INTO Scenes VALUES ('Chapel', 1, '1', '5', '5', '5', 'A1', 'false', 0, 'false', "
         "'false', '1', '4', '4', '4', 'true', 1, 1, 1, 0, 0, 0, 0)",
         "INSERT INTO Scenes VALUES (NULL, 6, " + kHallValues + ")",
         "INSERT INTO Scenes VALUES ('Far', -1, " + kHallValues + ")"});
    // Snapshot taken so the end of the test can show that listing wrote nothing.
    const QList<QStringList> before = rows();

    const SceneStore::Listing listing = store().scenes();

    EXPECT_FALSE(listing.error);
    // Rows are ordered by Position, damaged ones included, so Far at -1 comes first and the
    // nameless row at 6 comes last. HALL is damaged because Hall, earlier in that order, has the
    // same name apart from case. A NULL name reads as an empty string.
    EXPECT_EQ(
        listing.scenes,
        (QList<SceneRow>{
            damaged(8, "Far", "Position holds \"-1\", which is not a whole number, 0 or more."),
            whole(1, "Hall", kHall), whole(6, "Chapel", kChapel),
            damaged(2, "Bad amp", "Amp holds \"7\", which is not an audio code (1 to 4)."),
            damaged(3, "No monitor", "Monitor is empty."),
            damaged(4, fortyOne, "A scene name has at most 40 characters."),
            damaged(5, "HALL", "The name is used by an earlier scene."),
            damaged(7, "", "Name is empty.")}));
    EXPECT_EQ(rows(), before);
}

// A missing column damages every row with the same reason. Without Amp the rows still sort by
// Position, so Chapel at 0 comes before Hall at 1.
TEST_F(SceneStoreTest, ATableMadeByHandWithoutAColumnListsEveryRowAsMissingIt) {
    const struct {
        const char* name;
        QString create;
        QStringList inserts;
        QList<SceneRow> listed;
    } cases[] = {
        {"without Amp",
         QString(kCreateScenes).replace(" Amp String,", ""),
         {"INSERT INTO Scenes (Name, Position) VALUES ('Hall', 1)",
          "INSERT INTO Scenes (Name, Position) VALUES ('Chapel', 0)"},
         {damaged(2, "Chapel", "The column Amp is missing."),
          damaged(1, "Hall", "The column Amp is missing.")}},
        // Without a place in the order the rows come as they were added.
        {"without Position",
         QString(kCreateScenes).replace(" Position Integer,", ""),
         {"INSERT INTO Scenes (Name) VALUES ('Hall')",
          "INSERT INTO Scenes (Name) VALUES ('Chapel')"},
         {damaged(1, "Hall", "The column Position is missing."),
          damaged(2, "Chapel", "The column Position is missing.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the table from scratch, so ids restart at 1.
        SettingsFile::execute(file(),
                              QStringList{"DROP TABLE IF EXISTS Scenes", c.create} + c.inserts);
        const QList<QStringList> before = rows();

        const SceneStore::Listing listing = store().scenes();

        EXPECT_FALSE(listing.error);
        EXPECT_EQ(listing.scenes, c.listed);
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(SceneStoreTest, AFailedReadGivesTheDatabaseMessage) {
    // A table without row ids cannot give the scenes' ids.
    SettingsFile::execute(file(),
                          {"CREATE TABLE Scenes (Name String PRIMARY KEY, Position Integer) "
                           "WITHOUT ROWID",
                           "INSERT INTO Scenes VALUES ('Hall', 0)"});

    const SceneStore::Listing listing = store().scenes();

    // A failed read lists no rows at all, and its error carries SQLite's message.
    EXPECT_TRUE(listing.scenes.isEmpty());
    ASSERT_TRUE(listing.error);
    EXPECT_EQ(listing.error->message, "no such column: rowid");
}

TEST_F(SceneStoreTest, AResetAndAStartThatRepairsLeaveTheScenesAlone) {
    addThree();
    const QList<QStringList> saved = rows();

    // A reset to defaults leaves the Scenes rows exactly as saved.
    ASSERT_FALSE(session->settings->resetToDefaults());
    EXPECT_EQ(rows(), saved);

    // Losing the Audio table and the Video row makes the next start repair the file, and that
    // repair must not touch Scenes.
    SettingsFile::execute(file(), {"DROP TABLE Audio", "DELETE FROM Video"});
    ASSERT_TRUE(start());
    EXPECT_EQ(rows("Audio").size(), 1); // the start did repair the file
    EXPECT_EQ(rows(), saved);
}

// Whitespace alone counts as no name, and a tab makes a name unprintable. Length is counted in
// characters: 39 letters plus the emoji make 40 and pass, while 40 plus the emoji make 41 and
// fail.
TEST(SceneRulesTest, NamesHaveOneToFortyPrintableCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB9"); // two UTF-16 units, one character
    const struct {
        QString name;
        std::optional<QString> problem;
    } cases[] = {
        {"", "A scene needs a name."},
        {"   ", "A scene needs a name."},
        {"Hall", std::nullopt},
        {QString(40, QLatin1Char('n')), std::nullopt},
        {QString(41, QLatin1Char('n')), "A scene name has at most 40 characters."},
        {"Hall\tEast", "A scene name holds printable characters only."},
        {QString(39, QLatin1Char('n')) + emoji, std::nullopt},
        {QString(40, QLatin1Char('n')) + emoji, "A scene name has at most 40 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(SceneStore::nameProblem(c.name), c.problem);
    }
}

TEST(SceneRulesTest, AStateWithAValueOutsideItsSetNamesTheField) {
    // Copies kHall and applies one change, so each case differs from a whole state in one field
    // only.
    const auto with = [](const std::function<void(SceneState&)>& change) {
        SceneState state = kHall;
        change(state);
        return state;
    };
    // The message names the column and quotes its value, with an empty code quoted as "". Monitor
    // 4 fails even though 1, 2, 3 and 5 pass, and scaler 4 is one past the last row.
    const struct {
        const char* name;
        SceneState state;
        std::optional<QString> problem;
    } cases[] = {
        {"whole", kHall, std::nullopt},
        {"amp", with([](SceneState& s) { s.audio.amp = "7"; }),
         "Amp holds \"7\", which is not an audio code (1 to 4)."},
        {"zone B's audio", with([](SceneState& s) { s.audio.zoneB = ""; }),
         "AudioZoneB holds \"\", which is not an audio code (1 to 4)."},
        {"monitor", with([](SceneState& s) { s.routing.monitor = "4"; }),
         "Monitor holds \"4\", which is not a display code (1, 2, 3 or 5)."},
        {"source", with([](SceneState& s) { s.routing.avSource = "A5"; }),
         "AVSource holds \"A5\", which is not an A/V source (A1 to A4)."},
        {"scaler", with([](SceneState& s) { s.scaler = 4; }),
         "Scaler holds \"4\", which is not a scaler row (0 to 3)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneStore::stateProblem(c.state), c.problem);
    }
}

} // namespace
