#include "AudioModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/AudioPanel.h"
#include "model/ChoiceControl.h"

using namespace ModelReadout;

namespace {

using AudioMatrixSwitchTest = AudioModelFixture;

// Off: each output takes its display's source, one push per selector (Zone B by Zone A's
// follow while joined), and only the mode is stored; the choices made for On stay.
TEST_F(AudioMatrixSwitchTest, OffMakesEachOutputFollowItsDisplayAndStoresOnlyTheMode) {
    struct Case {
        const char* name;
        const char* video;
        bool split;
        const char* stored;
        QList<QByteArray> sent;
        QStringList shown;
        QStringList selections;
    };
    const Case cases[] = {
        {"joined",
         "1522",
         false,
         "4444",
         {"O1444", "O1444", "O1424", "O1422"},
         {"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.PC2", "ZoneBAudio.PC2"},
         {"1", "4", "2", "2"}},
        {"split",
         "2315",
         true,
         "4442",
         {"O2442", "O2342", "O2312", "O2314"},
         {"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.PC1", "ZoneBAudio.Mute"},
         {"2", "3", "1", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith({storeVideo(c.video, c.split), storeAudio(true, c.stored)});
        ASSERT_TRUE(panel->properties().audioMatrix);
        const QList<QStringList> video = rows("Video");
        test.line.clear();

        panel->audio().matrixOff().click();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(selectedAudio(panel->audio()), c.shown);
        EXPECT_EQ(audioSelections(panel->audio()), c.selections);
        EXPECT_FALSE(panel->properties().audioMatrix);
        EXPECT_TRUE(panel->audio().matrixOff().value());
        EXPECT_TRUE(panel->audio().dontChangeOff());
        EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(false, c.stored)});
        EXPECT_EQ(rows("Video"), video);
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

// On after Off: the selectors show and send again what was chosen before Off, and it is stored
// again with the matrix on.
TEST_F(AudioMatrixSwitchTest, OnAfterOffBringsBackTheChoicesStoredBeforeOff) {
    struct Case {
        const char* name;
        const char* video;
        bool split;
        QList<QByteArray> sent;
        QStringList shown;
        QStringList selections;
    };
    const Case cases[] = {
        // AMP, PC, Zone A, Zone B by Zone A's follow, Zone B, and the closing command.
        {"joined",
         "1522",
         false,
         times(6, "O2311"),
         {"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.PC1", "ZoneBAudio.PC1"},
         {"2", "3", "1", "1"}},
        {"split",
         "1523",
         true,
         times(5, "O2314"),
         {"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.PC1", "ZoneBAudio.Mute"},
         {"2", "3", "1", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith({storeVideo(c.video, c.split), storeAudio(true, "2314")});
        panel->audio().matrixOff().click();
        ASSERT_EQ(audioSelections(panel->audio()).first(), "1");
        ASSERT_EQ(rows("Audio"), QList<QStringList>{audioRow(false, "2314")});
        test.line.clear();

        panel->audio().matrixOn().click();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(selectedAudio(panel->audio()), c.shown);
        EXPECT_EQ(audioSelections(panel->audio()), c.selections);
        EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "2314")});
        EXPECT_TRUE(panel->properties().audioMatrix);
        EXPECT_FALSE(panel->audio().dontChangeOff());
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

// While Off, only the operator's click switches the matrix on: its press frees the choices
// stored for On, the click stores the selectors as they stand, the matrix reloads that, and the
// untouched outputs keep the codes Off gave them. The same choice made by code is sent and
// nothing more.
TEST_F(AudioMatrixSwitchTest, AChoiceWhileOffSwitchesTheMatrixOnOnlyWhenTheOperatorMakesIt) {
    struct Case {
        const char* name;
        const char* choice;
        bool byOperator;
        QList<QByteArray> sent;
        bool matrixOn;
        QStringList storedAfter;
        QStringList shown;
    };
    // Off left the selections at 1, 4, 2, 2; the row holds 4444 for On.
    const Case cases[] = {
        // The click's own command, then the reload: AMP, PC, Zone A, Zone B by Zone A's follow,
        // Zone B, and the closing command.
        {"click on AMP PC2",
         "AmpAudio.PC2",
         true,
         times(7, "O2422"),
         true,
         audioRow(true, "2424"),
         {"AmpAudio.PC2", "PCAudio.Mute", "ZoneAAudio.PC2", "ZoneBAudio.PC2"}},
        // Zone A's own follow comes last, after the reload inside its handler.
        {"click on Zone A A/V",
         "ZoneAAudio.AV",
         true,
         commandList({"O1432"}) + times(7, "O1433"),
         true,
         audioRow(true, "1434"),
         {"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.AV", "ZoneBAudio.AV"}},
        {"push of AMP PC2",
         "AmpAudio.PC2",
         false,
         {"O2422"},
         false,
         audioRow(false, "4444"),
         {"AmpAudio.PC2", "PCAudio.Mute", "ZoneAAudio.PC2", "ZoneBAudio.PC2"}},
        {"push of Zone A A/V",
         "ZoneAAudio.AV",
         false,
         {"O1432", "O1433"},
         false,
         audioRow(false, "4444"),
         {"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.AV", "ZoneBAudio.AV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith({storeVideo("1522", false), storeAudio(true, "4444")});
        panel->audio().matrixOff().click();
        ASSERT_EQ(audioSelections(panel->audio()), (QStringList{"1", "4", "2", "2"}));
        test.line.clear();

        ChoiceControl& choice = audioChoice(QString::fromLatin1(c.choice));
        c.byOperator ? choice.click() : choice.push();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(panel->properties().audioMatrix, c.matrixOn);
        EXPECT_EQ(panel->audio().matrixOn().value(), c.matrixOn);
        EXPECT_EQ(panel->audio().dontChangeOff(), !c.matrixOn);
        EXPECT_EQ(rows("Audio"), QList<QStringList>{c.storedAfter});
        EXPECT_EQ(selectedAudio(panel->audio()), c.shown);
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

// Off is the operator's choice like any other: a restart comes up Off with every output
// following the restored video to the end, and On still finds the choices made for On.
TEST_F(AudioMatrixSwitchTest, OffIsKeptAcrossARestartAndOnThenBringsBackTheStoredChoices) {
    startWith({storeVideo("2311", false), storeAudio(true, "3244")});
    panel->audio().matrixOff().click();
    ASSERT_EQ(rows("Audio"), QList<QStringList>{audioRow(false, "3244")});

    restart();

    EXPECT_TRUE(panel->audio().matrixOff().value());
    EXPECT_FALSE(panel->audio().matrixOn().value());
    EXPECT_FALSE(panel->properties().audioMatrix);
    // Off follows the video from empty selections, and the load leaves it following.
    EXPECT_EQ(commandsOf(test.line.commands, 'O'),
              commandList({"O2", "O23", "O231", "O2311"}) + times(6, "O2311"));
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.PC1", "ZoneBAudio.PC1"}));
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(false, "3244")});
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    test.line.clear();

    panel->audio().matrixOn().click();

    EXPECT_EQ(test.line.commands, times(6, "O3244"));
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.AV", "PCAudio.PC2", "ZoneAAudio.Mute", "ZoneBAudio.Mute"}));
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "3244")});
    EXPECT_TRUE(panel->properties().audioMatrix);
}

// The start's own Off (stored mode Off) stores nothing; an Off chosen afterwards stores the
// mode, once, and nothing of the follow. The file refuses every audio update, so each attempt
// shows as a message.
TEST_F(AudioMatrixSwitchTest, OffStoresTheModeOnceAndOnlyAfterTheStartHasFinished) {
    startWith({storeVideo("1555", false), storeAudio(false, "2314"), refuseAudioUpdates()});
    ASSERT_TRUE(panel->audio().matrixOff().value());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    test.line.clear();

    panel->audio().matrixOff().click();

    EXPECT_EQ(test.dialogs.messages(), QStringList{aboutSettingsFile(kRefusal)});
    // The start left every output following the video already.
    EXPECT_EQ(test.line.commands, times(4, "O1444"));
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(false, "2314")});
    EXPECT_FALSE(panel->properties().audioMatrix);
}

} // namespace
