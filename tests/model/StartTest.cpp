#include "DeviceState.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "SystemFixture.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/PortZonePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

using namespace ModelReadout;

// The start: the stored serial port opened, and the stored state put back on the panel and sent
// to the device, or only shown while no port opens.
namespace {

const QString kSettingsError = QStringLiteral(
    "There is an error with your serial port settings.  Please select a valid serial port under "
    "setup.");

using StartTest = SystemFixture;

TEST_F(StartTest, FirstStartSendsTheWholeDefaultStateInOrderAndStoresNothingNew) {
    start();

    QList<QByteArray> expected = commandList({
        "M2",                                        // microphone off
        "V1555", "V1555", "V1555",                   // monitor, projector, Zone A
        "R1",                                        // scaler, after its half-second push
        "A1", "V1555",                               // A/V source 1
        "V1555",                                     // the closing video command
        "O1", "O14", "O144", "O1444",                // matrix off: audio follows video
        "O1444", "O1444", "O1444", "O1444", "O1444", // the stored choices, Zone B following A
        "O1444",                                     // the closing audio command
    });
    for (const int mask : {0, 0, 0, 0, 16, 48, 112, 240})
        expected << portZoneCommand(mask);
    EXPECT_EQ(test.line.commands, expected);
    QByteArray stream;
    for (const QByteArray& command : expected)
        stream += command;
    EXPECT_EQ(test.line.bytes, stream);

    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"0", "1", "4", "4", "4"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"1", "1", "1", "1", "0", "0", "0", "0"}}));

    EXPECT_TRUE(panel->properties().inited);
    EXPECT_TRUE(panel->status().ready().isVisible());
    EXPECT_FALSE(panel->status().splitText().isVisible());
    EXPECT_EQ(pressedSources(panel->video()),
              (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    EXPECT_EQ(pressedAVSources(panel->video()), QStringList{"AV1Source"});
    EXPECT_FALSE(panel->video().split().value());
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.PC1", "PCAudio.Mute", "ZoneAAudio.Mute", "ZoneBAudio.Mute"}));
    EXPECT_TRUE(panel->audio().matrixOff().value());
    EXPECT_FALSE(panel->properties().audioMatrix);
    EXPECT_TRUE(panel->microphoneOff().value());
    EXPECT_EQ(portZones(panel->ports()), "AAAABBBB");
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(StartTest, AStoredStateUnlikeTheDefaultsIsRestoredOnThePanelAndTheDevice) {
    test.serialPorts.setPorts({{"ttyS0", "/dev/ttyS0"}, {"kelvane", "/sim/kelvane"}});
    start();
    editSettings({"UPDATE Video SET Monitor = '3', Projector = '1', ZoneA = '2', ZoneB = '3', "
                  "AVSource = 'A2', Split = 1, Scaler = 2, Microphone = 1, SerialPort = 1",
                  "UPDATE Audio SET AudioOn = 1, Amp = '2', PC = '3', ZoneA = '1', ZoneB = '2'",
                  "UPDATE PortZone SET P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 1, P6 = 1, P7 = 1, "
                  "P8 = 1"});
    test.line.clear();

    start();

    QList<QByteArray> expected = commandList({
        "M1",          // microphone on
        "V3123",       // split on: Zone B gets its own code
        "V3123", "A2", // monitor on the A/V input re-sends the A/V source
        "V3123",       // projector PC1
        "V3123",       // Zone A PC2
        "V3123", "A2", // Zone B on the A/V input
        "R3",          // 1280 x 1024
        "A2", "V3123", // AV3 sends A2
        "V3123",       // the closing video command
        "O2312", "O2312", "O2312", "O2312", "O2312", // matrix on: the stored choices
    });
    for (const int mask : {1, 3, 7, 15, 15, 15, 15, 15})
        expected << portZoneCommand(mask);
    EXPECT_EQ(test.line.commands, expected);
    EXPECT_TRUE(test.line.calls.contains("port /sim/kelvane"));

    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"3", "1", "2", "3", "A2", "1", "2", "1", "1"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"1", "2", "3", "1", "2"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"0", "0", "0", "0", "1", "1", "1", "1"}}));

    const VideoPanel& video = panel->video();
    EXPECT_EQ(pressedSources(video),
              (QStringList{"ZoneAPC2VGA", "ZoneBAVIn", "MonitorAVIn", "ProjectorPC1VGA"}));
    EXPECT_EQ(pressedAVSources(video), QStringList{"AV3Source"});
    EXPECT_TRUE(video.split().value());
    for (const ButtonControl* zoneB : video.column(VideoDisplay::ZoneB)) {
        EXPECT_TRUE(zoneB->isVisible()) << zoneB->objectName().toStdString();
        EXPECT_TRUE(zoneB->isEnabled()) << zoneB->objectName().toStdString();
    }
    EXPECT_TRUE(video.zoneBHeading().isVisible());
    EXPECT_EQ(video.zoneAHeading().text(), "Zone A ---");
    EXPECT_TRUE(panel->status().splitText().isVisible());
    EXPECT_EQ(selectedAudio(panel->audio()),
              (QStringList{"AmpAudio.PC2", "PCAudio.AV", "ZoneAAudio.PC1", "ZoneBAudio.PC2"}));
    EXPECT_TRUE(panel->audio().matrixOn().value());
    EXPECT_TRUE(panel->properties().audioMatrix);
    EXPECT_TRUE(panel->microphoneOn().value());
    EXPECT_EQ(video.scaler().menuValue(), 2);
    EXPECT_EQ(portZones(panel->ports()), "BBBBAAAA");
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(StartTest, OpensThePortAtTheStoredIndex) {
    test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
    start();
    editSettings({"UPDATE Video SET SerialPort = 1"});

    start();

    EXPECT_EQ(session->portIndex, 1);
    EXPECT_TRUE(test.line.calls.contains("port /dev/ttyUSB0"));
    EXPECT_TRUE(session->serialPort->isOpen());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// A stored index past the end of the port list falls back to 0 in memory only: the next start
// tries the stored port again.
TEST_F(StartTest, AStoredIndexPastTheEndOfTheListGivesTheSettingsMessageAndKeepsTheColumn) {
    test.serialPorts.setPorts({{"ttyS0", "/dev/ttyS0"}, {"ttyS1", "/dev/ttyS1"}});
    start();
    editSettings({"UPDATE Video SET SerialPort = 3"});

    start();

    EXPECT_EQ(test.dialogs.messages(), QStringList{kSettingsError});
    EXPECT_EQ(session->portIndex, 0);
    EXPECT_FALSE(session->serialPort->isOpen());
    EXPECT_EQ(rows("Video").value(0).value(8), "3");
}

TEST_F(StartTest, WithoutAVideoRowTheRowIsPutBackAndTheFirstPortIsTried) {
    test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
    start();
    editSettings({"UPDATE Video SET SerialPort = 1", "DELETE FROM Video"});

    start();

    EXPECT_EQ(session->portIndex, 0);
    EXPECT_TRUE(test.line.calls.contains("port /sim/kelvane"));
    EXPECT_EQ(test.dialogs.messages(),
              QStringList{aboutSettingsFile(
                  "Some of Tavrel's settings were missing from the settings file and have been "
                  "put back with their default values: the row of Video.")});
}

// The port does not open at the start: nothing is sent, but the panel shows what is stored, so
// that the first click stores a whole row; once a port opens through Setup, the device, which
// has never had the state, gets all of it.
TEST_F(StartTest, APortThatFailsAtTheStartShowsTheStoredStateAndSetupLaterSendsIt) {
    start();
    VideoPanel& video = panel->video();
    video.split().push();
    video.sourceButton(VideoDisplay::ZoneA, VideoSource::PC1VGA).push();
    video.sourceButton(VideoDisplay::ZoneB, VideoSource::AVIn).push();
    video.sourceButton(VideoDisplay::Monitor, VideoSource::PC2VGA).push();
    video.avSource(3).push();
    video.scaler().setMenuValue(2);
    video.scaler().push();
    panel->microphoneOn().push();
    panel->audio().matrixOn().push();
    panel->audio().choiceFor(AudioOutput::PC, "3")->push();
    panel->ports().zoneB(1).push();
    const QList<QList<QStringList>> stored = {rows("Video"), rows("Audio"), rows("PortZone")};
    test.line.openSucceeds = false;
    test.line.clear();
    test.dialogs.clear();

    start();

    const VideoPanel& shown = panel->video();
    ASSERT_EQ(test.dialogs.messages().size(), 1);
    EXPECT_TRUE(test.line.bytes.isEmpty());
    EXPECT_FALSE(panel->properties().inited);
    EXPECT_EQ(pressedSources(shown),
              (QStringList{"ZoneAPC1VGA", "ZoneBAVIn", "MonitorPC2VGA", "ProjectorDark"}));
    EXPECT_TRUE(shown.split().value());
    EXPECT_TRUE(shown.sourceButton(VideoDisplay::ZoneB, VideoSource::AVIn).isVisible());
    EXPECT_EQ(shown.zoneAHeading().text(), "Zone A ---");
    EXPECT_EQ(pressedAVSources(shown), QStringList{"AV4Source"});
    EXPECT_EQ(shown.scaler().menuValue(), 2);
    EXPECT_TRUE(panel->microphoneOn().value());
    EXPECT_TRUE(panel->audio().matrixOn().value());
    EXPECT_EQ(audioSelections(panel->audio()), (QStringList{"1", "3", "4", "4"}));
    EXPECT_EQ(portZones(panel->ports()), "ABAABBBB");
    EXPECT_EQ((QList<QList<QStringList>>{rows("Video"), rows("Audio"), rows("PortZone")}), stored);

    shown.sourceButton(VideoDisplay::Projector, VideoSource::PC1VGA).push();
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"2", "1", "1", "3", "A4", "1", "2", "1", "0"}}));

    test.line.openSucceeds = true;
    changeSerialPort(0);

    EXPECT_TRUE(panel->properties().inited);
    const QString sentAfterSetup = deviceStateAfter(test.line.bytes);
    test.line.clear();
    start();
    EXPECT_EQ(sentAfterSetup, deviceStateAfter(test.line.bytes))
        << "the device gets what an ordinary start sends";
    EXPECT_EQ(sentAfterSetup, "V2113 A4 R3 M1 O1344 P242");
}

// The port is remembered by where it is: a port that comes first in the list later does not
// get the device's commands, and a remembered port that is gone gets nothing sent anywhere.
TEST_F(StartTest, TheChosenPortIsFoundByItsLocationWhateverItsPlaceInTheList) {
    test.serialPorts.setPorts({{"bench", "/sim/bench"}, {"stage", "/sim/stage"}});
    start();
    changeSerialPort(1);
    ASSERT_EQ(rows("Video").value(0).value(8), "1");
    ASSERT_EQ(rows("SerialPortLocation"), QList<QStringList>{{"/sim/stage"}});

    test.serialPorts.setPorts(
        {{"aaa", "/sim/aaa"}, {"bench", "/sim/bench"}, {"stage", "/sim/stage"}});
    test.line.clear();
    start();

    EXPECT_TRUE(test.line.calls.contains("port /sim/stage"));
    EXPECT_FALSE(test.line.calls.contains("port /sim/bench"));
    EXPECT_EQ(session->portIndex, 2);
    EXPECT_TRUE(panel->properties().inited);
    EXPECT_FALSE(test.line.bytes.isEmpty());

    test.serialPorts.setPorts({{"bench", "/sim/bench"}, {"ttyS0", "/dev/ttyS0"}});
    test.line.clear();
    test.dialogs.clear();
    start();

    EXPECT_EQ(test.dialogs.messages(), QStringList{kSettingsError});
    EXPECT_FALSE(test.line.calls.contains("open"));
    EXPECT_TRUE(test.line.bytes.isEmpty());
    EXPECT_FALSE(panel->properties().inited);
    // Only memory forgets: the next start looks for the same port again.
    EXPECT_EQ(rows("SerialPortLocation"), QList<QStringList>{{"/sim/stage"}});
}

// A port that fails when chosen is forgotten with its index, as the index always was.
TEST_F(StartTest, AChosenPortThatDoesNotOpenIsNotRemembered) {
    test.serialPorts.setPorts({{"bench", "/sim/bench"}, {"stage", "/sim/stage"}});
    start();
    test.line.openSucceeds = false;
    changeSerialPort(1);

    EXPECT_EQ(rows("Video").value(0).value(8), "0");
    EXPECT_EQ(rows("SerialPortLocation"), QList<QStringList>{{""}});
}

} // namespace
