#include "AudioPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/AudioMatrixSwitch.h"
#include "gui/AudioSelector.h"
#include "gui/ChoiceButton.h"

using namespace PanelReadout;

namespace {

using AudioSelectorsTest = AudioPanelFixture;

// With the matrix on, a click sends one audio command with the new code at once and stores the
// choices; only Zone A, while the zones are joined, also repeats itself on Zone B.
TEST_F(AudioSelectorsTest, AClickWithTheMatrixOnSendsAtOnceAndStoresAllButAJoinedZoneB) {
    struct Case {
        const char* name;
        const char* video;
        bool split;
        const char* stored;
        Selector selector;
        Choice button;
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
         &ControlPanelWindow::ampAudio,
         &AudioSelector::mute,
         {"O4444"},
         "4444",
         {"Mute", "Mute", "Mute", "Mute"},
         {"4", "4", "4", "4"}},
        // First with Zone B still at its old code, then once more as Zone B follows.
        {"A/V on Zone A, joined",
         "1522",
         false,
         "2142",
         &ControlPanelWindow::zoneAAudio,
         &AudioSelector::av,
         {"O2134", "O2133"},
         "2132",
         {"PC2", "PC1", "AV", "AV"},
         {"2", "1", "3", "3"}},
        {"PC1 on Zone A, split",
         "1523",
         true,
         "2142",
         &ControlPanelWindow::zoneAAudio,
         &AudioSelector::pc1,
         {"O2112"},
         "2112",
         {"PC2", "PC1", "PC1", "PC2"},
         {"2", "1", "1", "2"}},
        {"PC1 on Zone B, joined",
         "1522",
         false,
         "2142",
         &ControlPanelWindow::zoneBAudio,
         &AudioSelector::pc1,
         {"O2141"},
         "2142",
         {"PC2", "PC1", "Mute", "PC1"},
         {"2", "1", "4", "1"}},
        {"A/V on Zone B, split",
         "1523",
         true,
         "2142",
         &ControlPanelWindow::zoneBAudio,
         &AudioSelector::av,
         {"O2143"},
         "2143",
         {"PC2", "PC1", "Mute", "AV"},
         {"2", "1", "4", "3"}},
        // A click on the selected button is a choice all the same.
        {"the selected MUTE on Zone A, joined",
         "1522",
         false,
         "2142",
         &ControlPanelWindow::zoneAAudio,
         &AudioSelector::mute,
         {"O2144", "O2144"},
         "2142",
         {"PC2", "PC1", "Mute", "Mute"},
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

        click(choice(c.selector, c.button));

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, c.storedAfter)});
        EXPECT_EQ(rows("Video"), video);
        EXPECT_EQ(selectedAudio(*window), c.shown);
        EXPECT_EQ(audioSelections(*window), c.selections);
        EXPECT_TRUE(window->audioMatrixSwitch->matrixOn->value());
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
    EXPECT_EQ(selectedAudio(*window), (QStringList{"PC1", "PC1", "Mute", "Mute"}));
    ASSERT_EQ(test.dialogs.messages().size(), 1);
    EXPECT_TRUE(test.dialogs.messages().first().contains("Audio.Amp"));
    test.line.clear();

    click(window->pcAudio->pc2);

    EXPECT_EQ(test.line.commands, commandList({"O1244"}));
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "1242")});
}

// SetAudio shows a selector's code by pushing its button; a code that is not exactly one of
// the four pushes nothing, so nothing is sent, stored or followed.
TEST_F(AudioSelectorsTest, SetAudioPushesTheButtonOfAKnownCodeOnlyAndNothingElse) {
    struct Case {
        const char* name;
        Selector selector;
        const char* selection;
        QList<QByteArray> sent;
        const char* storedAfter;
        QStringList shown;
    };
    const QStringList unchanged = {"PC2", "PC1", "Mute", "Mute"};
    const Case cases[] = {
        {"7 on PC", &ControlPanelWindow::pcAudio, "7", {}, "2142", unchanged},
        {"empty on PC", &ControlPanelWindow::pcAudio, "", {}, "2142", unchanged},
        {"12 on Zone A", &ControlPanelWindow::zoneAAudio, "12", {}, "2142", unchanged},
        {"3 on PC",
         &ControlPanelWindow::pcAudio,
         "3",
         {"O2344"},
         "2342",
         {"PC2", "AV", "Mute", "Mute"}},
        {"3 on Zone A",
         &ControlPanelWindow::zoneAAudio,
         "3",
         {"O2134", "O2133"},
         "2132",
         {"PC2", "PC1", "AV", "AV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith({storeVideo("1522", false), storeAudio(true, "2142")});
        AudioSelector* selector = window.get()->*c.selector;
        panel->audio().setSelection(outputOf(*window, selector), QString::fromLatin1(c.selection));
        test.line.clear();

        panel->audio().showSelection(outputOf(*window, selector));

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, c.storedAfter)});
        EXPECT_EQ(selectedAudio(*window), c.shown);
        EXPECT_EQ(panel->audio().selection(outputOf(*window, selector)), c.selection);
    }
}

// The settings file refuses the update: the operator reads the database's own words once, the
// row stays as it was, the device still gets the choice, and the next store works again.
TEST_F(AudioSelectorsTest, ARefusedStoreIsShownOnceRolledBackAndTheCommandStillGoesOut) {
    startWith({storeAudio(true, "1444"), refuseAudioUpdates()});
    // The start stores no audio, so nothing was refused yet.
    ASSERT_TRUE(test.dialogs.messages().isEmpty());
    test.line.clear();

    click(window->ampAudio->mute);

    EXPECT_EQ(test.dialogs.messages(), QStringList{aboutSettingsFile(kRefusal)});
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "1444")});
    EXPECT_EQ(test.line.commands, commandList({"O4444"}));
    EXPECT_EQ(panel->audio().selection(AudioOutput::Amp), "4");
    EXPECT_TRUE(window->ampAudio->mute->value());

    // A transaction left open would keep this connection from changing the file.
    editSettings({"DROP TRIGGER RefuseAudio"});
    test.dialogs.clear();
    test.line.clear();

    click(window->ampAudio->pc2);

    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    EXPECT_EQ(rows("Audio"), QList<QStringList>{audioRow(true, "2444")});
    EXPECT_EQ(test.line.commands, commandList({"O2444"}));
}

} // namespace
