/*
 * Tests the Setup menu. One path changes the serial port through a popup listing the fake ports,
 * with the port in use checked, and stores the chosen index in the Video row. The other is Reset
 * Database, which asks a question first and only on Yes writes the default rows, sends the default
 * commands and returns the panel controls to their defaults. SetUp installs two fake ports and
 * starts, then clears both the recorded commands and the line calls, so each test sees only its
 * own activity. Dialog answers are set on test.dialogs before the menu row is chosen.
 */
#include "DeviceState.h"
#include "Printing.h"
#include "SystemFixture.h"
#include "device/PanelSession.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/VideoPanel.h"

// The Setup menu: choosing the serial port, and putting the settings back to their defaults.
namespace {

class SetupTest : public SystemFixture {
protected:
    void SetUp() override {
        // List order gives the menu tags: the first port is 0, the second is 1.
        test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
        start();
        test.line.clear();
        // Calls are cleared too, because start itself opens a port and the port tests inspect the
        // call log from its beginning.
        test.line.calls.clear();
    }
    // Column 8, the ninth column of the Video row, holds the SerialPort index.
    QString storedPort() const { return rows("Video").value(0).value(8); }
};

TEST_F(SetupTest, TheSetupMenuHasItsThreeRows) {
    EXPECT_EQ(panel->setupButton().menuRows(),
              (QStringList{"Change Serial Port", "Reset Database", "Enter IR Learning Mode"}));
}

TEST_F(SetupTest, ChangeSerialPortListsThePortsAtTheButtonWithTheOneInUseChecked) {
    // Storing 1 and restarting makes the second port the one in use, so its entry is the checked
    // one.
    editSettings({"UPDATE Video SET SerialPort = 1"});
    start();
    test.line.clear();

    // The argument is the menu entry to pick; std::nullopt, used later, dismisses the menu.
    changeSerialPort(0);

    ASSERT_EQ(test.dialogs.menus().size(), 1);
    const auto& menu = test.dialogs.menus().first();
    EXPECT_EQ(menu.position, kSetupMenuAt);
    ASSERT_EQ(menu.entries.size(), 2);
    EXPECT_EQ(menu.entries[0].text, "kelvane");
    EXPECT_FALSE(menu.entries[0].checked);
    EXPECT_EQ(menu.entries[0].tag, 0);
    EXPECT_EQ(menu.entries[1].text, "ttyUSB0");
    EXPECT_TRUE(menu.entries[1].checked);
    EXPECT_EQ(menu.entries[1].tag, 1);

    // The port in use is closed first, then the chosen one opened and its index stored.
    EXPECT_EQ(test.line.calls.mid(0, 2), (QStringList{"open", "close"}));
    // The fake line receives the port's path, not its display name.
    EXPECT_TRUE(test.line.calls.contains("port /sim/kelvane"));
    EXPECT_TRUE(session->serialPort->isOpen());
    EXPECT_EQ(session->portIndex, 0);
    EXPECT_EQ(storedPort(), "0");
    EXPECT_TRUE(test.line.commands.isEmpty()) << "a port change sends nothing";
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(SetupTest, APortThatFailsStoresZeroAndADismissedMenuChangesNothing) {
    // Makes the fake line refuse the next open.
    test.line.openSucceeds = false;
    changeSerialPort(1);
    EXPECT_EQ(test.dialogs.messages().size(), 1);
    EXPECT_TRUE(test.dialogs.messages().first().startsWith(
        "The selected serial port could not be opened."));
    // The requested index 1 is not kept; both the session and the row fall back to 0.
    EXPECT_EQ(session->portIndex, 0);
    EXPECT_EQ(storedPort(), "0");

    test.line.openSucceeds = true;
    changeSerialPort(1);
    EXPECT_EQ(storedPort(), "1");

    // Dismissing leaves the index and the stored row at 1.
    changeSerialPort(std::nullopt);
    EXPECT_FALSE(session->serialPort->isOpen()) << "dismissed: the port stays closed";
    EXPECT_EQ(session->portIndex, 1);
    EXPECT_EQ(storedPort(), "1");
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(SetupTest, AnEmptyOrShortPortListShowsAMenuWithoutAFailure) {
    // An index beyond the two-port list leaves every entry unchecked, and no message is shown.
    session->portIndex = 5;
    chooseSetupRow(ChangeSerialPort);
    ASSERT_EQ(test.dialogs.menus().size(), 1);
    EXPECT_EQ(test.dialogs.menus().first().entries.size(), 2);
    for (const auto& entry : test.dialogs.menus().first().entries)
        EXPECT_FALSE(entry.checked);

    // With no ports at all, the menu still opens, empty.
    test.serialPorts.setPorts({});
    chooseSetupRow(ChangeSerialPort);
    EXPECT_TRUE(test.dialogs.menus().last().entries.isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(SetupTest, ResetDatabaseAsksFirstAndOnlyYesPutsEverythingBackToTheDefaults) {
    VideoPanel& video = panel->video();
    // Pushes drive the panel and the rows away from the defaults; editSettings then changes
    // further columns directly.
    panel->microphoneOn().push();
    video.sourceButton(VideoDisplay::ZoneA, VideoSource::PC2VGA).push();
    video.split().push();
    video.sourceButton(VideoDisplay::ZoneB, VideoSource::AVIn).push();
    video.avSource(3).push();
    video.scaler().setMenuValue(3);
    video.scaler().push();
    editSettings({"UPDATE Audio SET AudioOn = 1, Amp = '3'", "UPDATE PortZone SET P1 = 0",
                  "UPDATE Video SET SerialPort = 1"});
    // Snapshot that the No and Cancel answers must leave untouched.
    const QList<QList<QStringList>> changed = {rows("Video"), rows("Audio"), rows("PortZone")};

    // Both non-Yes answers must send nothing and write nothing.
    for (const Dialogs::Answer answer : {Dialogs::Answer::No, Dialogs::Answer::Cancel}) {
        test.line.clear();
        test.dialogs.answerQuestion(answer);
        chooseSetupRow(ResetDatabase);
        EXPECT_TRUE(test.line.commands.isEmpty());
        EXPECT_EQ((QList<QList<QStringList>>{rows("Video"), rows("Audio"), rows("PortZone")}),
                  changed);
    }
    // One question is asked per answer; the first is checked for its wording and default.
    ASSERT_EQ(test.dialogs.questions().size(), 2);
    const auto& asked = test.dialogs.questions().first();
    EXPECT_EQ(asked.title, "Reset Database");
    EXPECT_EQ(asked.text, "You are about to reset the Tavrel Database.\r\rAre you sure you wish "
                          "to perform this operation?");
    EXPECT_EQ(asked.defaultButton, Dialogs::Answer::No);

    test.line.clear();
    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    chooseSetupRow(ResetDatabase);

    // deviceStateAfter reduces the bytes sent to the device's resulting state, so the check holds
    // whatever order the reset sends in.
    EXPECT_EQ(deviceStateAfter(test.line.bytes), "V1555 A1 R1 M2 O1444 P240");
    // The SerialPort column goes back to "0" as well, even though the open port is kept.
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"0", "1", "4", "4", "4"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"1", "1", "1", "1", "0", "0", "0", "0"}}));
    // The panel agrees with the device: unsplit, defaults pressed.
    EXPECT_FALSE(video.split().value());
    EXPECT_FALSE(panel->properties().splitZones);
    EXPECT_TRUE(video.sourceButton(VideoDisplay::ZoneA, VideoSource::Dark).value());
    EXPECT_TRUE(video.avSource(0).value());
    EXPECT_TRUE(panel->microphoneOff().value());
    // The port in use stays as it is until the next start.
    EXPECT_EQ(session->portIndex, 0);
    EXPECT_TRUE(session->serialPort->isOpen());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// Leaving split mode during the restore pushes Zone B's audio; it must not store the choices of
// before the reset into the fresh rows that the audio load then reads.
TEST_F(SetupTest, AResetFromSplitModeWithTheMatrixOnEndsOnTheDefaultRowsAndAudio) {
    // Starts split, with the matrix on and non-default choices, so the reset must leave split mode
    // while the audio matrix is active.
    editSettings({"UPDATE Video SET Split = 1",
                  "UPDATE Audio SET AudioOn = 1, Amp = '2', PC = '2', ZoneA = '3', ZoneB = '3'"});
    start();
    ASSERT_TRUE(panel->properties().splitZones);
    ASSERT_TRUE(panel->properties().audioMatrix);
    test.line.clear();
    test.dialogs.answerQuestion(Dialogs::Answer::Yes);

    chooseSetupRow(ResetDatabase);

    // The last O command is the default, so nothing sent while leaving split overrides the
    // defaults afterwards.
    EXPECT_EQ(commandsOf(test.line.commands, 'O').last(), "O1444");
    EXPECT_EQ(deviceStateAfter(test.line.bytes), "V1555 A1 R1 M2 O1444 P240");
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"0", "1", "4", "4", "4"}}));
    EXPECT_FALSE(panel->properties().audioMatrix);
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
