#include "ModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

using namespace ModelReadout;

namespace {

using ModelRoadTest = ModelFixture;

// The road of one click without a window: the column, the routing property, the stored row,
// the bytes, and the audio that follows while the matrix is off.
TEST_F(ModelRoadTest, AClickOnASourceStoresSendsAndMovesTheFollowingAudio) {
    start();
    ASSERT_TRUE(panel->status().ready().isVisible());
    ASSERT_EQ(pressedSources(panel->video()),
              (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    test.line.clear();

    panel->video().sourceButton(VideoDisplay::ZoneA, VideoSource::PC1VGA).click();

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"V1511"});
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "1", "1", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(panel->properties().zoneA, "1");
    EXPECT_EQ(pressedSources(panel->video()),
              (QStringList{"ZoneAPC1VGA", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.PC1", "ZoneBAudio.PC1"}));
    EXPECT_TRUE(panel->status().ready().isVisible());
}

// Split brings Zone B's column and heading; joining hides them again and Zone B follows Zone A
// on the device.
TEST_F(ModelRoadTest, SplitShowsZoneBsColumnAndJoiningSendsZoneAsRoutingForBoth) {
    start();
    VideoPanel& video = panel->video();
    ASSERT_FALSE(video.zoneBHeading().isVisible());
    video.sourceButton(VideoDisplay::ZoneA, VideoSource::PC2VGA).click();
    test.line.clear();

    video.split().click();
    video.sourceButton(VideoDisplay::ZoneB, VideoSource::AVIn).click();
    video.split().click();

    EXPECT_EQ(test.line.commands,
              (QList<QByteArray>{"V1525", "O1444", "V1523", "A1", "V1522", "O1444"}));
    EXPECT_FALSE(video.split().value());
    EXPECT_EQ(video.zoneAHeading().text(), "Broadcast");
    EXPECT_FALSE(video.zoneBHeading().isVisible());
    EXPECT_FALSE(video.sourceButton(VideoDisplay::ZoneB, VideoSource::AVIn).isVisible());
    EXPECT_TRUE(video.sourceButton(VideoDisplay::ZoneB, VideoSource::AVIn).value())
        << "the Zone B choice waits for the next split";
    EXPECT_FALSE(panel->status().splitText().isVisible());
    EXPECT_EQ(rows("Video").value(0).mid(0, 6), (QStringList{"1", "5", "2", "2", "A1", "0"}));
}

// The example of CONTRIBUTING.md, kept true.
TEST_F(ModelRoadTest, SplittingSendsZoneBsOwnRouting) {
    start();
    test.line.clear();
    panel->video().split().click();
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"V1555", "O1444"}));
    EXPECT_EQ(rows("Video").value(0).value(5), "1");
    EXPECT_TRUE(panel->video().zoneBHeading().isVisible());
}

} // namespace
