/*
 * Puts the panel in split mode with Zone A on PC2 VGA, turns on IR learning and sets the status
 * line's learning texts and highlight, then clicks Reset once. Reset must end learning, put back
 * the status texts, their visibility and the highlight, and send the state again without changing
 * the panel's choices.
 */
#include "ModelFixture.h"
#include "Printing.h"
#include "model/ButtonControl.h"
#include "model/IRPanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

namespace {

using ResetButtonTest = ModelFixture;

TEST_F(ResetButtonTest, ResetPutsTheStatusLineBackAndSendsTheStoredStateAgain) {
    start();
    VideoPanel& video = panel->video();
    StatusLine& status = panel->status();
    video.sourceButton(VideoDisplay::ZoneA, VideoSource::PC2VGA).push();
    video.split().push();
    panel->ir().setLearning(true);
    status.setHighlighted(true);
    status.ready().setText("IR Learning Mode - Click RESET to stop");
    status.splitText().setText("Click on the IR button you want to learn");
    ASSERT_TRUE(status.isHighlighted());
    ASSERT_EQ(status.splitText().text(), "Click on the IR button you want to learn");
    test.line.clear();

    panel->resetButton().click();

    EXPECT_FALSE(panel->ir().isLearning());
    EXPECT_FALSE(status.isHighlighted());
    EXPECT_EQ(status.ready().text(), "System ready for commands");
    EXPECT_EQ(status.splitText().text(), "Split Mode Enabled");
    EXPECT_TRUE(status.ready().isVisible());
    EXPECT_TRUE(status.splitText().isVisible());
    ASSERT_FALSE(test.line.commands.isEmpty());
    // The microphone command leads the resend.
    EXPECT_EQ(test.line.commands.first(), "M2");
    // Still split, Zone A still on PC2 VGA: the device ends where the panel was.
    QList<QByteArray> videoCommands;
    // Only the last video command is checked, so the test holds however many V commands the resend
    // sends before it.
    for (const QByteArray& command : test.line.commands) {
        if (command.startsWith('V'))
            videoCommands << command;
    }
    // The last video command must match the choices the panel still shows, which are checked just
    // after.
    EXPECT_EQ(videoCommands.last(), "V1525");
    EXPECT_TRUE(video.split().value());
    EXPECT_TRUE(video.sourceButton(VideoDisplay::ZoneA, VideoSource::PC2VGA).value());
}

} // namespace
