#include "AudioModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/AudioPanel.h"
#include "model/ChoiceControl.h"

using namespace ModelReadout;

namespace {

using AudioSelectorsTest = AudioModelFixture;

// With the matrix on, a click sends one audio command with the new code at once and stores the
// choices; only Zone A, while the zones are joined, also repeats itself on Zone B.
TEST_F(AudioSelectorsTest, AClickWithTheMatrixOnSendsAtOnceAndStoresAllButAJoinedZoneB) {
    struct Case {
        const char* name;
        const char* video;
        bool split;
        const char* stored;
        const char* choice;
        QList<QByteArray> sent;
        const char* storedAfter;
        QStringList shown;
        QStringList selections;
    };
    // The stored Zone B code differs from every other, so that a write to it shows; PC's
    // column holds 9 when the click comes, so that the store shows even where nothing changes.
    const Case cases[] = {
        {"MUTE on AMP",
         "1555",
         false,
         "1444",
         "AmpAudio.Mute",
         {"O4444"},
         "4444",
         {"AmpAudio.Mute", "PCAudio.Mute", "ZoneAAudio.Mute", "ZoneBAudio.Mute"},
         {"4", "4", "4", "4"}},
        // First with Zone B still at its old code, then once more as Zone B follows.
        {"A/V on Zone A, joined",
         "1522",
         false,
         "2142",
         "ZoneAAudio.AV",
         {"O2134", "O2133"},
         "2132",
         {"AmpAudio.PC2", "PCAudio.PC1", "ZoneAAudio.AV", "ZoneBAudio.AV"},
         {"2", "1", "3", "3"}},
        {"PC1 on Zone A, split",
         "1523",
         true,
         "2142",
         "ZoneAAudio.PC1",
         {"O2112"},
         "2112",
         {"AmpAudio.PC2", "PCAudio.PC1", "ZoneAAudio.PC1", "ZoneBAudio.PC2"},
         {"2", "1", "1", "2"}},
        {"PC1 on Zone B, joined",
         "1522",
         false,
         "2142",
         "ZoneBAudio.PC1",
         {"O2141"},
         "2142",
         {"AmpAudio.PC2", "PCAudio.PC1", "ZoneAAudio.Mute", "ZoneBAudio.PC1"},
         {"2", "1", "4", "1"}},
        {"A/V on Zone B, split",
         "1523",
         true,
         "2142",
         "ZoneBAudio.AV",
         {"O2143"},
         "2143",
         {"AmpAudio.PC2", "PCAudio.PC1", "ZoneAAudio.Mute", "ZoneBAudio.AV"},
         {"2", "1", "4", "3"}},
        // A click on the selected button is a choice all the same.
        {"the selected MUTE on Zone A, joined",
         "1522",
         false,
         "2142",
         "ZoneAAudio.Mute",
         {"O2144", "O2144"},
         "2142",
         {"AmpAudio.PC2", "PCAudio.PC1", "ZoneAAudio.Mute", "ZoneBAudio.Mute"},
         {"2", "1", "4", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith({storeVideo(c.video, c.split), storeAudio(true, c.stored)});
        ASSERT_TRUE(panel->properties().audioMatrix);
        ASSERT_EQ(panel->properties().splitZones, c.split);
        const QList<QStringList> video = rows("Video");
        editSettings({"UPDATE Audio SET PC = '9'"});
        test.line.clear();

        audioChoice(QString::fromLatin1(c.choice)).click();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, c.storedAfter)});
        EXPECT_EQ(rows("Video"), video);
        EXPECT_EQ(selectedAudio(panel->audio()), c.shown);
        EXPECT_EQ(audioSelections(panel->audio()), c.selections);
        EXPECT_TRUE(panel->audio().matrixOn().value());
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

// A stored code outside the four never reaches the device: the column's default takes its
// place, the operator is told at the start, and the next store writes a valid row.
TEST_F(AudioSelectorsTest, AStoredCodeOutsideTheChoicesIsReplacedByItsDefault) {
    startWith({storeVideo("2522", false), storeAudio(true, "7142")});

    EXPECT_EQ(lastCommandOf(test.line.commands, 'O'), "O1144");
    EXPECT_FALSE(test.line.bytes.contains('7'));
    EXPECT_EQ(panel->audio().selection(AudioOutput::Amp), "1");
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.PC1", "PCAudio.PC1", "ZoneAAudio.Mute", "ZoneBAudio.Mute"}));
    ASSERT_EQ(test.dialogs.messages().size(), 1);
    EXPECT_TRUE(test.dialogs.messages().first().contains("Audio.Amp"));
    test.line.clear();

    audioChoice("PCAudio.PC2").click();

    EXPECT_EQ(test.line.commands, commandList({"O1244"}));
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "1242")});
}

// Showing a selector's code pushes its choice; a code that is not exactly one of the four
// pushes nothing, so nothing is sent, stored or followed.
TEST_F(AudioSelectorsTest, ShowSelectionPushesTheChoiceOfAKnownCodeOnlyAndNothingElse) {
    struct Case {
        const char* name;
        AudioOutput output;
        const char* selection;
        QList<QByteArray> sent;
        const char* storedAfter;
        QStringList shown;
    };
    const QStringList unchanged = {"AmpAudio.PC2", "PCAudio.PC1", "ZoneAAudio.Mute",
                                   "ZoneBAudio.Mute"};
    const Case cases[] = {
        {"7 on PC", AudioOutput::PC, "7", {}, "2142", unchanged},
        {"empty on PC", AudioOutput::PC, "", {}, "2142", unchanged},
        {"12 on Zone A", AudioOutput::ZoneA, "12", {}, "2142", unchanged},
        {"3 on PC",
         AudioOutput::PC,
         "3",
         {"O2344"},
         "2342",
         {"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.Mute", "ZoneBAudio.Mute"}},
        {"3 on Zone A",
         AudioOutput::ZoneA,
         "3",
         {"O2134", "O2133"},
         "2132",
         {"AmpAudio.PC2", "PCAudio.PC1", "ZoneAAudio.AV", "ZoneBAudio.AV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith({storeVideo("1522", false), storeAudio(true, "2142")});
        panel->audio().setSelection(c.output, QString::fromLatin1(c.selection));
        test.line.clear();

        panel->audio().showSelection(c.output);

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, c.storedAfter)});
        EXPECT_EQ(selectedAudio(panel->audio()), c.shown);
        EXPECT_EQ(panel->audio().selection(c.output), c.selection);
    }
}

// The settings file refuses the update: the operator reads the database's own words once, the
// row stays as it was, the device still gets the choice, and the next store works again.
TEST_F(AudioSelectorsTest, ARefusedStoreIsShownOnceRolledBackAndTheCommandStillGoesOut) {
    startWith({storeAudio(true, "1444"), refuseAudioUpdates()});
    // The start stores no audio, so nothing was refused yet.
    ASSERT_TRUE(test.dialogs.messages().isEmpty());
    test.line.clear();

    audioChoice("AmpAudio.Mute").click();

    EXPECT_EQ(test.dialogs.messages(), QStringList{aboutSettingsFile(kRefusal)});
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "1444")});
    EXPECT_EQ(test.line.commands, commandList({"O4444"}));
    EXPECT_EQ(panel->audio().selection(AudioOutput::Amp), "4");
    EXPECT_TRUE(audioChoice("AmpAudio.Mute").value());

    // A transaction left open would keep this connection from changing the file.
    editSettings({"DROP TRIGGER RefuseAudio"});
    test.dialogs.clear();
    test.line.clear();

    audioChoice("AmpAudio.PC2").click();

    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "2444")});
    EXPECT_EQ(test.line.commands, commandList({"O2444"}));
}

} // namespace
