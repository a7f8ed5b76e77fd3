#include "AudioModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/VideoPanel.h"

using namespace ModelReadout;

namespace {

using AudioLoadTest = AudioModelFixture;

// Without an Audio row (emptied while the panel runs; a start puts it back) a restore falls
// back to AMP on PC1 and the rest muted. The switch stays Off: its choices are protected.
TEST_F(AudioLoadTest, WithoutAnAudioRowARestoreSendsTheDefaultChoicesWithTheMatrixOff) {
    // Zone A on PC2 VGA, with a Zone B of 3 left over in the row while joined.
    startWith({storeVideo("1523", false)});
    editSettings({"DELETE FROM Audio"});
    test.line.clear();
    panel->systemInitialize();

    EXPECT_EQ(commandsOf(test.line.commands, 'O'),
              commandList({"O1422", "O1422", "O1442", "O1444", "O1444", "O1444"}));
    EXPECT_TRUE(panel->audio().matrixOff().value());
    EXPECT_FALSE(panel->properties().audioMatrix);
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.Mute", "ZoneBAudio.Mute"}));
    EXPECT_EQ(audioSelections(panel->audio()), (QStringList{"1", "4", "4", "4"}));
    EXPECT_EQ(panel->properties().zoneB, "2");
    EXPECT_TRUE(rows("Audio").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// With no row to write, every audio choice is still sent; nothing is stored and nobody is told.
// A choice while Off switches the matrix on, whose load finds no row and falls back to the
// defaults with the switch on Off: that must end, not switch on again and again.
TEST_F(AudioLoadTest, WithoutAnAudioRowChoicesAndOffAreSentAndNothingIsStored) {
    startWith({storeVideo("1522", false)});
    editSettings({"DELETE FROM Audio"});
    test.line.clear();

    audioChoice("PCAudio.AV").click();
    panel->audio().matrixOff().click();

    EXPECT_EQ(test.line.commands, commandList({"O1322", "O1322", "O1422", "O1442", "O1444", "O1444",
                                               "O1444", "O1444", "O1444", "O1424", "O1422"}));
    EXPECT_FALSE(panel->properties().audioMatrix);
    EXPECT_TRUE(rows("Audio").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// At a start in split mode the split push comes before the audio load and reads no audio; with
// the matrix off the load leaves every output following its display, Zone B its own, and the
// stored choices wait for On.
TEST_F(AudioLoadTest, AtASplitStartWithTheMatrixOffEveryOutputFollowsItsOwnDisplay) {
    startWith({storeVideo("1523", true), storeAudio(false, "4442")});

    EXPECT_EQ(commandsOf(test.line.commands, 'O'),
              commandList({"O1", "O14", "O142", "O1423"}) + times(5, "O1423"));
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.PC2", "ZoneBAudio.AV"}));
    EXPECT_EQ(audioSelections(panel->audio()), (QStringList{"1", "4", "2", "3"}));
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(false, "4442")});
}

// Splitting and joining change Zone B's audio through its selector: with the matrix on that is
// stored (Zone B's column only while split); with the matrix off it is sent, nothing is stored,
// and the matrix stays off.
TEST_F(AudioLoadTest, SplitAndJoinMoveZoneBsAudioAndStoreItOnlyWhileTheMatrixIsOn) {
    struct Case {
        const char* name;
        bool splitBefore;
        bool matrixOn;
        const char* stored;
        QList<QByteArray> sent;
        const char* storedAfter;
        QStringList shown;
    };
    // AMP's column holds 9 when the step begins: a store puts the panel's 2 back.
    const Case cases[] = {
        {"split, matrix on",
         false,
         true,
         "2313",
         {"V1522", "O2313"},
         "2313",
         {"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.PC1", "ZoneBAudio.AV"}},
        // Off: the outputs followed the video since the start; Zone B then takes its stored
        // choice as the split brings it.
        {"split, matrix off",
         false,
         false,
         "2313",
         {"V1522", "O1423"},
         "9313",
         {"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.PC2", "ZoneBAudio.AV"}},
        // Joining takes Zone A's code and leaves the stored Zone B choice for the next split.
        {"join, matrix on",
         true,
         true,
         "2314",
         {"V1522", "O2311"},
         "2314",
         {"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.PC1", "ZoneBAudio.PC1"}},
        {"join, matrix off",
         true,
         false,
         "2314",
         {"V1522", "O1422"},
         "9314",
         {"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.PC2", "ZoneBAudio.PC2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith({storeVideo("1522", c.splitBefore), storeAudio(c.matrixOn, c.stored)});
        ASSERT_EQ(panel->properties().audioMatrix, c.matrixOn);
        editSettings({"UPDATE Audio SET Amp = '9'"});
        test.line.clear();

        ASSERT_TRUE(panel->video().split().isVisible());
        panel->video().split().click();

        EXPECT_EQ(panel->properties().splitZones, !c.splitBefore);
        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(c.matrixOn, c.storedAfter)});
        EXPECT_EQ(selectedAudio(panel->audio()), c.shown);
        EXPECT_EQ(panel->properties().audioMatrix, c.matrixOn);
        EXPECT_EQ(panel->audio().matrixOn().value(), c.matrixOn);
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

} // namespace
