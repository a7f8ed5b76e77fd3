/*
 * Tests the split toggle on the video panel. Each push flips between joined (Zone A broadcast) and
 * split, and every place that shows or carries the mode must agree: the button,
 * properties().splitZones, the headings, the status text, the Zone B column, the Video row's Split
 * column and the V command. Zone B keeps its own choice while hidden and brings it back on the
 * next split; joining copies Zone A into Zone B on the device and in audio. Further cases cover
 * splitting before the first start has finished, missing rows, and systemInitialize run over a
 * panel whose mode may differ from the stored one.
 */
#include "ModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "device/PanelSession.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

#include <functional>
#include <optional>

using namespace ModelReadout;

namespace {

class SplitTest : public ModelFixture {
protected:
    VideoPanel& video() const { return panel->video(); }
    ButtonControl& zoneA(VideoSource source) const {
        return video().sourceButton(VideoDisplay::ZoneA, source);
    }
    ButtonControl& zoneB(VideoSource source) const {
        return video().sourceButton(VideoDisplay::ZoneB, source);
    }
    // Names of the pressed Zone B buttons; the column keeps its choice even while hidden, so this
    // reads it in either mode.
    QStringList pressedZoneB() const {
        QStringList names;
        for (const ButtonControl* button : video().column(VideoDisplay::ZoneB)) {
            if (button->value())
                names << button->objectName();
        }
        return names;
    }
    // Column 5 of the Video row is Split.
    QString storedSplit() const { return rows("Video").value(0).value(5); }

    // Everything that shows or carries the mode says split (or joined), all at once.
    void expectMode(bool split) const {
        EXPECT_EQ(video().split().value(), split);
        EXPECT_EQ(panel->properties().splitZones, split);
        EXPECT_EQ(video().zoneAHeading().text(), split ? "Zone A ---" : "Broadcast");
        EXPECT_EQ(video().zoneBHeading().isVisible(), split);
        EXPECT_EQ(panel->status().splitText().isVisible(), split);
        for (const ButtonControl* button : video().column(VideoDisplay::ZoneB)) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->isVisible(), split);
            EXPECT_EQ(button->isEnabled(), split);
        }
    }
};

TEST_F(SplitTest, EachPushTogglesTheModeOnEveryControlTheDeviceAndTheRow) {
    start();
    struct Step {
        bool split;
        const char* video;
    };
    // Zone A on PC1, Zone B's own choice dark.
    zoneA(VideoSource::PC1VGA).push();
    // With Zone A on 1: splitting sends V1515 (Zone B's own choice, dark 5), joining sends V1511
    // (Zone B follows Zone A), and splitting again sends V1515.
    for (const Step& step : {Step{true, "V1515"}, Step{false, "V1511"}, Step{true, "V1515"}}) {
        SCOPED_TRACE(step.split ? "on" : "off");
        test.line.clear();

        video().split().push();

        expectMode(step.split);
        if (step.split) {
            EXPECT_TRUE(video().zoneBHeading().isEnabled());
        }
        // Only the first command is compared, because a split push may also send an audio command.
        EXPECT_EQ(test.line.commands.value(0), QByteArray(step.video));
        EXPECT_EQ(storedSplit(), step.split ? "1" : "0");
    }
}

TEST_F(SplitTest, SplittingAgainBringsBackZoneBsChoiceOnItsButtonsAndOnTheDevice) {
    start();
    video().split().push();
    zoneB(VideoSource::PC2VGA).push();
    video().split().push();
    // Hidden, but still showing the choice.
    EXPECT_EQ(pressedZoneB(), QStringList{"ZoneBPC2VGA"});
    // While joined, the stored Zone B column holds Zone A's code (the default 5), not the hidden
    // PC2 choice.
    EXPECT_EQ(rows("Video").value(0).value(3), "5");
    test.line.clear();

    video().split().push();

    // The hidden choice reaches the device on the split, as V1552.
    EXPECT_EQ(test.line.commands.value(0), QByteArray("V1552"));
    EXPECT_EQ(pressedZoneB(), QStringList{"ZoneBPC2VGA"});
    EXPECT_EQ(panel->properties().zoneB, "2");
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "2", "A1", "1", "0", "0", "0"}}));
}

TEST_F(SplitTest, JoiningSendsZoneATwiceThenAnAudioCommandWithZoneBFollowingZoneA) {
    start();
    video().split().push();
    zoneB(VideoSource::PC1VGA).push();
    zoneA(VideoSource::PC2VGA).push();
    // Zone A and Zone B audio on different sources.
    panel->audio().choices(AudioOutput::ZoneB)[0]->push(); // PC1
    panel->audio().choices(AudioOutput::ZoneA)[1]->push(); // PC2
    // Order is Amp, PC, Zone A, Zone B: Zone A audio is on 2 (PC2) and Zone B is on 1 (PC1).
    ASSERT_EQ(audioSelections(panel->audio()), (QStringList{"1", "4", "2", "1"}));
    test.line.clear();

    video().split().push();

    // Zone B takes Zone A's 2 on video, and its audio follows Zone A's 2 in the O command.
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"V1522", "O1422"}));
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "2", "2", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(panel->audio().selection(AudioOutput::ZoneB), "2");
    EXPECT_EQ(selectedAudio(panel->audio()).value(3), "ZoneBAudio.PC2");
}

TEST_F(SplitTest, SplittingAfterStartTakesZoneBsAudioFromTheStoredRow) {
    struct Case {
        const char* name;
        QStringList edits;
        bool inited;
        QList<QByteArray> sent;
        const char* zoneBSelection;
        const char* zoneBShown;
    };
    // With no Audio row, or before the first start has finished, only the V command is sent and
    // Zone B audio stays on 4, shown as Mute.
    const Case cases[] = {
        {"stored Zone B audio PC2",
         {"UPDATE Audio SET ZoneB = '2'"},
         true,
         {"V1555", "O1442"},
         "2",
         "ZoneBAudio.PC2"},
        {"no Audio row", {"DELETE FROM Audio"}, true, {"V1555"}, "4", "ZoneBAudio.Mute"},
        // The split push of the first start: the audio load that follows sets Zone B.
        {"before the first start has finished",
         {"UPDATE Audio SET ZoneB = '2'"},
         false,
         {"V1555"},
         "4",
         "ZoneBAudio.Mute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        editSettings(c.edits);
        // Overriding inited lets one case act like a split push made during the first start.
        panel->properties().inited = c.inited;
        test.line.clear();

        video().split().push();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(panel->audio().selection(AudioOutput::ZoneB), c.zoneBSelection);
        EXPECT_EQ(selectedAudio(panel->audio()).value(3), c.zoneBShown);
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

// Reset runs SystemInitialize again over a panel that may already be split. Split is a toggle,
// so it must be pushed exactly when it shows the other mode than the stored one.
TEST_F(SplitTest, AfterEveryRunOfSystemInitializeTheModeAgreesEverywhere) {
    struct Case {
        const char* name;
        std::function<void()> before;
        bool split;
        const char* lastVideo;
        const char* storedSplit;                 // empty: no Video row
        // Optional, so that a case can skip the Zone B check.
        std::optional<QStringList> pressedZoneB; // the Zone B choice a split would bring
    };
    const Case cases[] = {
        {"split panel, split stored",
         [this] {
             video().split().push();
             zoneA(VideoSource::PC1VGA).push();
             zoneB(VideoSource::AVIn).push();
         },
         true, "V1513", "1", QStringList{"ZoneBAVIn"}},
        {"split panel, rows reset to the defaults",
         [this] {
             video().split().push();
             zoneB(VideoSource::AVIn).push();
             ASSERT_FALSE(session->settings->resetToDefaults());
         },
         false, "V1555", "0", QStringList{"ZoneBDark"}},
        {"joined panel, split stored behind its back",
         [this] { editSettings({"UPDATE Video SET Split = 1, ZoneB = '2'"}); }, true, "V1552", "1",
         QStringList{"ZoneBPC2VGA"}},
        {"split panel, Video row deleted",
         [this] {
             video().split().push();
             zoneB(VideoSource::AVIn).push();
             editSettings({"DELETE FROM Video"});
         },
         false, "V1555", "", QStringList{"ZoneBDark"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        c.before();
        test.line.clear();

        // Called directly, so the panel's current mode and the stored row can disagree when it
        // runs.
        panel->systemInitialize();

        expectMode(c.split);
        // Only the last V command is compared; the V commands sent earlier in the run are not.
        EXPECT_EQ(lastCommandOf(test.line.commands, 'V'), QByteArray(c.lastVideo));
        // For the deleted-row case, value() on a missing row gives an empty string.
        EXPECT_EQ(storedSplit(), c.storedSplit);
        if (c.pressedZoneB) {
            EXPECT_EQ(pressedZoneB(), *c.pressedZoneB);
        }
        EXPECT_TRUE(panel->properties().inited);
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

// A start in joined mode carries Zone A's code for Zone B; the hidden Zone B column shows it, so
// that the next split shows what the device is sent.
TEST_F(SplitTest, AfterAJoinedStartSplittingShowsTheSourceItSends) {
    // Zone A on PC2 while joined stores 2 in the Zone B column too; the restart then reads that
    // code into the hidden Zone B column.
    startWithNewSettingsFile();
    zoneA(VideoSource::PC2VGA).push();
    start();
    test.line.clear();

    video().split().push();

    // The split sends Zone B as 2, matching the PC2 button that the column shows.
    EXPECT_EQ(lastCommandOf(test.line.commands, 'V'), QByteArray("V1522"));
    EXPECT_EQ(pressedZoneB(), QStringList{"ZoneBPC2VGA"});
}

} // namespace
