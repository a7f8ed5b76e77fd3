#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"
#include "gui/StatusContainer.h"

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
        panel->systemInitialize();
    }
};

TEST_F(StartWithoutVideoRowTest, TheFixedDefaultsAreSentInOrderAndShownOnThePanel) {
    startWithoutVideoRow();

    QList<QByteArray> expected =
        commandList({"V1555", "V1555", "V1555", "V1555", "V1555", "M2", "R1", "A1"});
    for (int i = 0; i < 8; ++i)
        expected << portZoneCommand(240);
    QList<QByteArray> videoSideAndPorts;
    for (const QByteArray& command : test.line.commands) {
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
    EXPECT_FALSE(window->Split->Value());
    EXPECT_EQ(window->Label10->text(), "Broadcast");
    EXPECT_FALSE(window->ZoneBLabel->isVisibleTo(window.get()));
    EXPECT_FALSE(window->StatusContainer1->SplitText->isVisibleTo(window.get()));
    for (PushableBevel* button :
         {window->ZoneBDark, window->ZoneBPC1VGA, window->ZoneBPC2VGA, window->ZoneBAVIn}) {
        EXPECT_FALSE(button->isVisibleTo(window.get())) << button->objectName().toStdString();
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    // The microphone, scaler and A/V source buttons keep their states.
    EXPECT_TRUE(window->MicOff->Value());
    EXPECT_EQ(window->Scaler->MenuValue(), 0);
    EXPECT_EQ(pressedAVSources(*window), QStringList{"AV1Source"});
    EXPECT_TRUE(panel->properties().inited);
    EXPECT_TRUE(rows("Video").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
