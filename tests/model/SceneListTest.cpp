/*
 * Tests the panel's scene list over a real settings file. It covers saving the current state as a
 * row of the Scenes table, recalling a scene by place or id with the commands this sends, and
 * renaming, moving, deleting and saving over scenes. It also covers the name rules and the
 * 32-scene limit, rows damaged by hand, and export to and import from a scenes file. Answers to
 * questions are queued in test.dialogs before each call, in the order the panel asks them.
 * Messages, questions and line commands are recorded so each step can be checked for what it
 * changed and what it left alone.
 */
#include "ModelFixture.h"
#include "Printing.h"
#include "SystemFixture.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/IRPanel.h"
#include "model/ScenePanel.h"
#include "model/VideoPanel.h"
#include "settings/SettingsSchema.h"

#include <QFile>

namespace {

const QString kNotImported = QStringLiteral("The file was not imported; nothing has changed.");

class SceneListTest : public SystemFixture {
protected:
    ScenePanel& scenes() const { return panel->scenes(); }
    // These are the names as the panel lists them, and storedNames gives them in the table's own
    // row order, so each view can be checked against the other.
    QStringList sceneNames() const {
        QStringList names;
        for (const SceneRow& scene : scenes().scenes())
            names << scene.name;
        return names;
    }
    QStringList storedNames() const {
        QStringList names;
        for (const QStringList& row : rows("Scenes"))
            names << row.value(0);
        return names;
    }
    void click(VideoDisplay display, VideoSource source) const {
        panel->video().sourceButton(display, source).click();
    }
    // A scene as a person with an SQLite shell would put it in the file.
    void storeScenesByHand(const QStringList& values) const {
        // Creating the table from the schema and inserting raw values stores rows the panel never
        // checked, which is how the damaged-row tests get their rows.
        QStringList statements = {SettingsSchema::kScenes.createStatement};
        for (const QString& each : values)
            statements << QStringLiteral("insert into Scenes values (%1)").arg(each);
        editSettings(statements);
    }
    QString path(const QString& name) const { return dataHome.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        // The file is closed when the QFile leaves scope, before any later read.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// This is the same row the first test gets from saving Service, so recalling it sends V2555 and
// M1.
const QString kWholeRow = QStringLiteral("'Service', 0, '2', '5', '5', '5', 'A1', 0, 0, 1, 0, '1', "
                                         "'4', '4', '4', 1, 1, 1, 1, 0, 0, 0, 0");

TEST_F(SceneListTest, ASavedSceneIsOneRowThatARestartRecallsByItsPlace) {
    start();
    click(VideoDisplay::Monitor, VideoSource::PC2VGA);
    panel->microphoneOn().click();

    ASSERT_TRUE(scenes().saveCurrentAs("Service"));

    EXPECT_EQ(rows("Scenes"), QList<QStringList>({{"Service", "0", "2", "5", "5", "5", "A1", "0",
                                                   "0",       "1", "0", "1", "4", "4", "4",  "1",
                                                   "1",       "1", "1", "0", "0", "0", "0"}}));
    // Changing the state and restarting means the recall has something to change and reads the
    // scene back from the file.
    click(VideoDisplay::Monitor, VideoSource::Dark);
    panel->microphoneOff().click();
    restart();
    ASSERT_EQ(sceneNames(), QStringList{"Service"});
    test.line.clear();

    EXPECT_TRUE(scenes().recallAt(0));

    EXPECT_EQ(test.line.commands, commandList({"V2555", "M1"}));
    // A second recall finds the panel in the scene already, returns false and adds nothing to the
    // line.
    EXPECT_FALSE(scenes().recallAt(0)) << "the panel is in the scene already";
    EXPECT_EQ(test.line.commands, commandList({"V2555", "M1"}));
}

TEST_F(SceneListTest, NamesHaveOneToFortyPrintableCharacters) {
    start();
    ASSERT_TRUE(scenes().saveCurrentAs("Service"));
    const struct {
        QString name;
        // An empty message means the save must succeed and show nothing.
        QString message; // empty: saved
    } cases[] = {
        {"", "A scene needs a name."},
        {"   ", "A scene needs a name."},
        {QString(41, 'x'), "A scene name has at most 40 characters."},
        {"Line\nbreak", "A scene name holds printable characters only."},
        {QString(40, 'x'), {}},
        {QString::fromUtf8("Concert \xF0\x9F\x8E\xB5 night"), {}},
        {"Bob's \"quoted\"); drop table Video; --", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        test.dialogs.clear();
        const QStringList before = storedNames();

        const bool saved = scenes().saveCurrentAs(each.name);

        EXPECT_EQ(saved, each.message.isEmpty());
        EXPECT_EQ(test.dialogs.messages(),
                  each.message.isEmpty() ? QStringList() : QStringList{each.message});
        // A saved name is added at the end of the stored order, and a refused one leaves the names
        // as they were.
        EXPECT_EQ(storedNames(), saved ? QStringList(before) << each.name : before);
    }
    // After every save, names with quotes and semicolons included, the Video table still holds its
    // one row.
    EXPECT_EQ(rows("Video").size(), 1);
}

TEST_F(SceneListTest, ANameInUseIgnoringCaseAsksAndOnlyYesReplacesThatScene) {
    start();
    ASSERT_TRUE(scenes().saveCurrentAs("Service"));
    click(VideoDisplay::Projector, VideoSource::PC1VGA);

    test.dialogs.answerQuestion(Dialogs::Answer::No);
    // A name already in use is caught regardless of case, and No leaves the old row with its
    // projector column unchanged.
    EXPECT_FALSE(scenes().saveCurrentAs("SERVICE"));
    ASSERT_EQ(test.dialogs.questions().size(), 1);
    EXPECT_EQ(test.dialogs.questions().at(0).title, "Save Current as Scene");
    EXPECT_EQ(test.dialogs.questions().at(0).text,
              "A scene named \"Service\" exists already.\r\rReplace it with the current state?");
    EXPECT_EQ(rows("Scenes").value(0).value(3), "5");

    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    EXPECT_TRUE(scenes().saveCurrentAs("service"));
    ASSERT_EQ(rows("Scenes").size(), 1);
    // Yes replaces the row's values but keeps the stored spelling "Service", not the "service"
    // that was typed.
    EXPECT_EQ(rows("Scenes").value(0).mid(0, 4), QStringList({"Service", "0", "1", "1"}));
}

TEST_F(SceneListTest, ThirtyTwoScenesAreTheMostAndASceneInUseCanStillBeReplaced) {
    start();
    for (int i = 1; i <= 32; ++i)
        ASSERT_TRUE(scenes().saveCurrentAs(QStringLiteral("Scene %1").arg(i)));

    // The 33rd save is refused with a message and no question.
    EXPECT_FALSE(scenes().saveCurrentAs("Scene 33"));
    EXPECT_EQ(test.dialogs.messages(),
              QStringList{"The panel keeps at most 32 scenes. Delete one in Manage Scenes before "
                          "saving another."});
    EXPECT_EQ(rows("Scenes").size(), 32);

    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    // Replacing "Scene 32" under another case goes through the replace question and keeps the
    // count at 32.
    EXPECT_TRUE(scenes().saveCurrentAs("scene 32"));
    EXPECT_EQ(rows("Scenes").size(), 32);
}

TEST_F(SceneListTest, RenameMoveDeleteAndSaveOverChangeOnlyTheirRows) {
    start();
    for (const char* name : {"Service", "Meeting", "Dark"})
        ASSERT_TRUE(scenes().saveCurrentAs(name));
    // Ids are taken before the move, because the move changes the scenes' places.
    const qint64 service = scenes().scenes().at(0).id;
    const qint64 dark = scenes().scenes().at(2).id;

    EXPECT_TRUE(scenes().move(dark, 0));
    EXPECT_EQ(sceneNames(), QStringList({"Dark", "Service", "Meeting"}));
    // A rename to a name in use is refused regardless of case, and the message quotes the stored
    // spelling.
    EXPECT_FALSE(scenes().rename(service, "meeting"));
    EXPECT_EQ(test.dialogs.messages(), QStringList{"Another scene is named \"Meeting\" already."});
    EXPECT_TRUE(scenes().rename(service, "Sunday Service"));
    click(VideoDisplay::ZoneA, VideoSource::AVIn);
    EXPECT_TRUE(scenes().saveCurrentOver(dark));
    // After the move and rename the list is Dark, Sunday Service, Meeting, so place 2 is Meeting.
    EXPECT_TRUE(scenes().remove(scenes().scenes().at(2).id));

    EXPECT_EQ(sceneNames(), QStringList({"Dark", "Sunday Service"}));
    const QList<QStringList> stored = rows("Scenes");
    ASSERT_EQ(stored.size(), 2);
    // By row id: Service was saved first, Dark third.
    EXPECT_EQ(stored.at(0).mid(0, 5), QStringList({"Sunday Service", "1", "1", "5", "5"}));
    EXPECT_EQ(stored.at(1).mid(0, 5), QStringList({"Dark", "0", "1", "5", "3"}));
}

// The three rows are a whole row, a row whose Amp value is not an audio code, and a row whose name
// has 41 characters.
TEST_F(SceneListTest, DamagedRowsAreListedWithTheirReasonNeverRecalledAndNeverRewritten) {
    startWithNewSettingsFile();
    storeScenesByHand({kWholeRow,
                       "'Concert', 1, '2', '5', '5', '5', 'A1', 0, 0, 1, 0, '7', '4', '4', '4', "
                       "1, 1, 1, 1, 0, 0, 0, 0",
                       QStringLiteral("'%1', 2, '2', '5', '5', '5', 'A1', 0, 0, 1, 0, '1', '4', "
                                      "'4', '4', 1, 1, 1, 1, 0, 0, 0, 0")
                           .arg(QString(41, 'x'))});
    const QList<QStringList> before = rows("Scenes");
    restart();

    const QList<SceneRow>& listed = scenes().scenes();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_TRUE(listed.at(0).state.has_value());
    EXPECT_EQ(listed.at(1).damage, "Amp holds \"7\", which is not an audio code (1 to 4).");
    EXPECT_EQ(listed.at(2).damage, "A scene name has at most 40 characters.");
    EXPECT_FALSE(listed.at(1).state.has_value());

    test.line.clear();
    // A damaged scene is refused with its reason and sends nothing.
    EXPECT_FALSE(scenes().recall(listed.at(1).id));
    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_EQ(test.dialogs.messages(),
              QStringList{"The scene \"Concert\" cannot be recalled: it is damaged. Amp holds "
                          "\"7\", which is not an audio code (1 to 4)."});
    EXPECT_TRUE(scenes().recall(listed.at(0).id));
    EXPECT_EQ(test.line.commands, commandList({"V2555", "M1"}));
    // Neither listing nor recalling writes the damaged rows back.
    EXPECT_EQ(rows("Scenes"), before);
}

TEST_F(SceneListTest, ATableWithoutAColumnListsEveryRowAsDamaged) {
    startWithNewSettingsFile();
    editSettings({"create table Scenes (Name String, Position Integer)",
                  "insert into Scenes values ('Service', 0)"});
    restart();

    ASSERT_EQ(scenes().scenes().size(), 1);
    // The first missing column is named, and the short table is left as it was.
    EXPECT_EQ(scenes().scenes().at(0).damage, "The column Monitor is missing.");
    EXPECT_EQ(rows("Scenes"), QList<QStringList>({{"Service", "0"}}));
}

TEST_F(SceneListTest, ResetDatabaseLeavesTheScenesAlone) {
    start();
    click(VideoDisplay::Monitor, VideoSource::PC2VGA);
    ASSERT_TRUE(scenes().saveCurrentAs("Service"));
    const QList<QStringList> before = rows("Scenes");

    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    // With Yes, the reset puts the Video row back to its first value "1" and leaves Scenes
    // untouched.
    chooseSetupRow(ResetDatabase);

    EXPECT_EQ(rows("Video").value(0).value(0), "1");
    EXPECT_EQ(rows("Scenes"), before);
    EXPECT_EQ(sceneNames(), QStringList{"Service"});
}

TEST_F(SceneListTest, RecallWaitsForIRLearningToEnd) {
    start();
    ASSERT_TRUE(scenes().saveCurrentAs("Service"));
    click(VideoDisplay::Monitor, VideoSource::PC2VGA);
    panel->ir().setLearning(true);
    test.line.clear();

    // The saved state differs from the panel's, so only learning mode keeps the recall from
    // sending.
    EXPECT_FALSE(scenes().recallAt(0));

    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_EQ(test.dialogs.messages(),
              QStringList{"Leave IR learning mode before recalling a scene."});
}

TEST_F(SceneListTest, ExportAndImportCarryTheScenesTheDeviceStateAndThePort) {
    start();
    click(VideoDisplay::Monitor, VideoSource::PC2VGA);
    ASSERT_TRUE(scenes().saveCurrentAs("Service"));
    click(VideoDisplay::Projector, VideoSource::PC1VGA);
    ASSERT_TRUE(scenes().saveCurrentAs("Meeting"));
    // Exported with both options set, so the file holds the device state and the port as well as
    // the scenes.
    ASSERT_TRUE(scenes().exportTo(path("scenes.json"), {true, true}));
    const QList<QStringList> exported = rows("Scenes");

    startWithNewSettingsFile();
    test.line.clear();
    // Cancel on the last question still leaves everything as it was.
    test.dialogs.answerQuestion(Dialogs::Answer::Yes); // the port
    test.dialogs.answerQuestion(Dialogs::Answer::Cancel);
    // Yes to the port, then Cancel on the device state, must still leave no scenes, no sent
    // commands and no stored change.
    EXPECT_FALSE(scenes().importFrom(path("scenes.json")));
    EXPECT_TRUE(scenes().scenes().isEmpty());
    EXPECT_TRUE(test.line.commands.isEmpty());
    test.dialogs.clear();

    test.dialogs.answerQuestion(Dialogs::Answer::Yes); // the port
    test.dialogs.answerQuestion(Dialogs::Answer::Yes); // the device state
    EXPECT_TRUE(scenes().importFrom(path("scenes.json")));

    EXPECT_EQ(rows("Scenes"), exported);
    EXPECT_EQ(sceneNames(), QStringList({"Service", "Meeting"}));
    EXPECT_EQ(test.dialogs.questions().size(), 2);
    // With both answers Yes, the imported device state is sent and stored in the Video row.
    EXPECT_EQ(test.line.commands, commandList({"V2555", "V2155"}));
    EXPECT_EQ(rows("Video").value(0).mid(0, 2), QStringList({"2", "1"}));
}

TEST_F(SceneListTest, ImportAsksAboutEveryNameInUseBeforeItChangesAnything) {
    start();
    ASSERT_TRUE(scenes().saveCurrentAs("Service"));
    ASSERT_TRUE(scenes().saveCurrentAs("Meeting"));
    // The empty options export the scenes alone, so only name clashes ask questions on import.
    ASSERT_TRUE(scenes().exportTo(path("scenes.json"), {}));
    click(VideoDisplay::Monitor, VideoSource::AVIn);
    const qint64 meeting = scenes().scenes().at(1).id;
    ASSERT_TRUE(scenes().saveCurrentOver(meeting));
    ASSERT_TRUE(scenes().remove(scenes().scenes().at(0).id));
    ASSERT_TRUE(scenes().saveCurrentAs("Concert"));
    const QList<QStringList> before = rows("Scenes");

    // Cancel on the clash: nothing at all, not even the scene that did not clash.
    test.dialogs.answerQuestion(Dialogs::Answer::Cancel);
    // Cancel at the first clash stops the whole import, so even Concert, which has no clash, is
    // left as it was.
    EXPECT_FALSE(scenes().importFrom(path("scenes.json")));
    EXPECT_EQ(rows("Scenes"), before);

    test.dialogs.answerQuestion(Dialogs::Answer::No);
    EXPECT_TRUE(scenes().importFrom(path("scenes.json")));
    EXPECT_EQ(sceneNames(), QStringList({"Meeting", "Concert", "Service"}));
    // No on the one clash keeps Meeting as saved over, and Service is added at the end.
    EXPECT_EQ(rows("Scenes").value(0).value(2), "3") << "No keeps the scene here";

    test.dialogs.answerQuestion(Dialogs::Answer::Yes); // Service
    test.dialogs.answerQuestion(Dialogs::Answer::Yes); // Meeting
    EXPECT_TRUE(scenes().importFrom(path("scenes.json")));
    EXPECT_EQ(rows("Scenes").value(0).value(2), "1") << "Yes takes the file's";
    // Both clashes answered Yes replace Meeting and Service in place, so the count stays at 3.
    EXPECT_EQ(rows("Scenes").size(), 3);
}

TEST_F(SceneListTest, ABadFileChangesNothingAndItsMessageNamesTheFirstProblem) {
    start();
    ASSERT_TRUE(scenes().saveCurrentAs("Service"));
    const QByteArray good = [this] {
        EXPECT_TRUE(scenes().exportTo(path("good.json"), {}));
        QFile file(path("good.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
    ASSERT_TRUE(scenes().remove(scenes().scenes().at(0).id));
    ASSERT_TRUE(scenes().saveCurrentAs("Meeting"));
    const QList<QStringList> before = rows("Scenes");
    const auto secondScene = [&good](const QByteArray& name) {
        QByteArray bytes = good;
        // The first scene object runs from the first '{' after '[' to the last '}' before the
        // closing ']'. A copy renamed to a clashing name is put in before that ']', making a
        // second scene.
        const qsizetype open = bytes.indexOf('{', bytes.indexOf('['));
        const qsizetype close = bytes.lastIndexOf(']');
        QByteArray scene = bytes.mid(open, bytes.lastIndexOf('}', close) - open + 1);
        scene.replace("\"Service\"", name);
        return bytes.insert(close, ",\n" + scene + "\n");
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString field; // what the message names
    } cases[] = {
        {"broken JSON", good.left(good.size() / 2), "Line "},
        {"a wrong type", QByteArray(good).replace("\"scaler\": 0", "\"scaler\": \"0\""),
         "scenes[0].scaler"},
        {"an unknown code", QByteArray(good).replace("\"monitor\": \"1\"", "\"monitor\": \"7\""),
         "scenes[0].displays.monitor"},
        {"a name twice", secondScene("\"SERVICE\""), "scenes[1].name"},
        {"a file of 10 MB", QByteArray(10 * 1024 * 1024, ' '), "1 MiB"},
    };
    // Each bad file must give one message that starts with kNotImported and names its problem,
    // with no questions, no commands and no change to the stored rows.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        test.dialogs.clear();
        test.line.clear();
        writeFile("bad.json", each.bytes);

        EXPECT_FALSE(scenes().importFrom(path("bad.json")));

        ASSERT_EQ(test.dialogs.messages().size(), 1);
        EXPECT_TRUE(test.dialogs.messages().at(0).startsWith(kNotImported))
            << test.dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(test.dialogs.messages().at(0).contains(each.field))
            << test.dialogs.messages().at(0).toStdString();
        EXPECT_TRUE(test.dialogs.questions().isEmpty());
        EXPECT_TRUE(test.line.commands.isEmpty());
        EXPECT_EQ(rows("Scenes"), before);
    }
}

} // namespace
