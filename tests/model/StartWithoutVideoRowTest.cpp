/*
 * Checks a restore made after the Video row has been deleted behind a running panel. The fixture
 * starts normally, deletes the row, clears the recorded line and calls systemInitialize directly.
 * The test then expects the fixed video defaults and port commands in order, a panel showing those
 * defaults with the zones joined and the Zone B column hidden, and a Video table that stays empty
 * without any message.
 */
#include "ModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

using namespace ModelReadout;

namespace {

// The Video row is deleted only after start(), because a start would put a missing row back and
// report it.
class StartWithoutVideoRowTest : public ModelFixture {
protected:
    // A start repairs an emptied table; the row can still vanish while the panel runs, and
    // the next restore (the Reset button) then falls back to the fixed defaults.
    void startWithoutVideoRow() {
        start();
        editSettings({"DELETE FROM Video"});
        // Clearing the line here leaves only the restore's commands to compare.
        test.line.clear();
        panel->systemInitialize();
    }
};

TEST_F(StartWithoutVideoRowTest, TheFixedDefaultsAreSentInOrderAndShownOnThePanel) {
    startWithoutVideoRow();

    QList<QByteArray> expected = {"V1555", "V1555", "V1555", "V1555", "V1555", "M2", "R1", "A1"};
    // Each of the eight ports gets the mask 240, the last mask a first start reaches, instead of
    // the rising 0…240 series a first start sends.
    for (int i = 0; i < 8; ++i)
        expected << portZoneCommand(240);
    QList<QByteArray> videoSideAndPorts;
    // Audio commands, which begin with 'O', are dropped, so only the order of the video-side and
    // port commands is checked.
    for (const QByteArray& command : test.line.commands) {
        if (!command.startsWith('O'))
            videoSideAndPorts << command;
    }
    EXPECT_EQ(videoSideAndPorts, expected);

    const VideoPanel& video = panel->video();
    EXPECT_EQ(pressedSources(video),
              (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    EXPECT_EQ((QStringList{panel->properties().monitor, panel->properties().projector,
                           panel->properties().zoneA, panel->properties().zoneB}),
              (QStringList{"1", "5", "5", "5"}));
    EXPECT_FALSE(panel->properties().splitZones);
    EXPECT_FALSE(video.split().value());
    EXPECT_EQ(video.zoneAHeading().text(), "Broadcast");
    EXPECT_FALSE(video.zoneBHeading().isVisible());
    EXPECT_FALSE(panel->status().splitText().isVisible());
    // With the zones joined, every Zone B source button must be both hidden and disabled.
    for (const ButtonControl* button : video.column(VideoDisplay::ZoneB)) {
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    // The microphone, scaler and A/V source buttons keep their states.
    EXPECT_TRUE(panel->microphoneOff().value());
    EXPECT_EQ(video.scaler().menuValue(), 0);
    EXPECT_EQ(pressedAVSources(video), QStringList{"AV1Source"});
    EXPECT_TRUE(panel->properties().inited);
    // The restore falls back to the defaults without writing a new row, unlike a start.
    EXPECT_TRUE(rows("Video").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
