/*
 * Tests a restore run after the Video row has been deleted while the panel is running. The fixture
 * starts normally, deletes the row, clears the line and calls systemInitialize directly. The test
 * then checks the commands sent, the buttons shown and the panel's properties against the fixed
 * defaults.
 */
#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "gui/StatusLineView.h"

#include <QLabel>

using namespace PanelReadout;

namespace {

class StartWithoutVideoRowTest : public FreshPanelFixture {
protected:
    // A start repairs an emptied table; the row can still vanish while the panel runs, and
    // the next restore (the Reset button) then falls back to the fixed defaults.
    void startWithoutVideoRow() {
        start();
        editSettings({"DELETE FROM Video"});
        test.line.clear();
        // Runs the restore path directly, with no Reset button involved.
        panel->systemInitialize();
    }
};

TEST_F(StartWithoutVideoRowTest, TheFixedDefaultsAreSentInOrderAndShownOnThePanel) {
    startWithoutVideoRow();

    QList<QByteArray> expected =
        commandList({"V1555", "V1555", "V1555", "V1555", "V1555", "M2", "R1", "A1"});
    // After the eight leading commands come eight port-zone commands, each built from 240.
    for (int i = 0; i < 8; ++i)
        expected << portZoneCommand(240);
    QList<QByteArray> videoSideAndPorts;
    for (const QByteArray& command : test.line.commands) {
        // O commands are dropped, so their count and position stay outside this check.
        if (!command.startsWith('O'))
            videoSideAndPorts << command;
    }
    EXPECT_EQ(videoSideAndPorts, expected);

    EXPECT_EQ(pressedDisplayButtons(*window),
              (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    EXPECT_EQ((QStringList{panel->properties().monitor, panel->properties().projector,
                           panel->properties().zoneA, panel->properties().zoneB}),
              (QStringList{"1", "5", "5", "5"}));
    EXPECT_FALSE(panel->properties().splitZones);
    EXPECT_FALSE(window->splitButton->value());
    EXPECT_EQ(window->zoneAHeading->text(), "Broadcast");
    // Unsplit, Zone A is headed Broadcast, and the Zone B heading and every Zone B button are
    // hidden and disabled.
    EXPECT_FALSE(window->zoneBHeading->isVisibleTo(window.get()));
    EXPECT_FALSE(window->statusLine->splitText->isVisibleTo(window.get()));
    for (BevelButton* button :
         {window->zoneBDark, window->zoneBPC1VGA, window->zoneBPC2VGA, window->zoneBAVIn}) {
        EXPECT_FALSE(button->isVisibleTo(window.get())) << button->objectName().toStdString();
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    // The microphone, scaler and A/V source buttons keep their states.
    EXPECT_TRUE(window->microphoneOff->value());
    EXPECT_EQ(window->scalerButton->menuValue(), 0);
    EXPECT_EQ(pressedAVSources(*window), QStringList{"AV1Source"});
    EXPECT_TRUE(panel->properties().inited);
    // The restore leaves the Video table empty instead of writing the defaults back.
    EXPECT_TRUE(rows("Video").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
