#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "PushableBevel.h"
#include "PushableRadioButton.h"
#include "StatusContainer.h"

#include <QLabel>

using namespace PanelReadout;

namespace {

class StartWithoutVideoRowTest : public FreshPanelFixture {
protected:
    void startWithoutVideoRow() {
        start();
        editSettings({"DELETE FROM Video"});
        test.line.clear();
        start();
    }
};

TEST_F(StartWithoutVideoRowTest, TheFixedDefaultsAreSentInOrderAndShownOnThePanel) {
    startWithoutVideoRow();

    // The first two come before the monitor and projector have a code.
    QList<QByteArray> expected =
        commandList({"V55", "V155", "V1555", "V1555", "V1555", "M2", "R1", "A1"});
    for (const int mask : {0, 0, 0, 0, 16, 48, 112, 240})
        expected << portZoneCommand(mask);
    QList<QByteArray> videoSideAndPorts;
    for (const QByteArray& command : test.line.commands) {
        if (!command.startsWith('O'))
            videoSideAndPorts << command;
    }
    EXPECT_EQ(videoSideAndPorts, expected);

    EXPECT_EQ(pressedDisplayButtons(*window),
              (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    EXPECT_EQ((QStringList{window->Monitor, window->Projector, window->ZoneA, window->ZoneB}),
              (QStringList{"1", "5", "5", "5"}));
    EXPECT_FALSE(window->SplitZones);
    EXPECT_FALSE(window->Split->Value());
    EXPECT_EQ(window->Label10->text(), "Broadcast");
    EXPECT_FALSE(window->ZoneBLabel->isVisibleTo(window.get()));
    EXPECT_FALSE(window->StatusContainer1->SplitText->isVisibleTo(window.get()));
    for (PushableBevel* button :
         {window->ZoneBDark, window->ZoneBPC1VGA, window->ZoneBPC2VGA, window->ZoneBAVIn}) {
        EXPECT_FALSE(button->isVisibleTo(window.get())) << button->objectName().toStdString();
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    // The microphone, scaler and A/V source buttons keep their designed states.
    EXPECT_TRUE(window->MicOff->Value());
    EXPECT_EQ(window->Scaler->MenuValue(), 0);
    EXPECT_EQ(pressedAVSources(*window), QStringList{"AV1Source"});
    EXPECT_TRUE(window->AVSource.isEmpty());
    EXPECT_TRUE(window->Inited);
    EXPECT_TRUE(rows("Video").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(StartWithoutVideoRowTest, AnAVInputButtonThenSendsTheEmptyAVSourceAsAnEmptyWrite) {
    startWithoutVideoRow();
    test.line.clear();

    window->MonitorAVIn->Push();

    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"V3555", ""}));
    EXPECT_EQ(test.line.bytes, QByteArray("V3555"));
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
