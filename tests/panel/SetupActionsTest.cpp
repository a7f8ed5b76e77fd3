/*
 * Tests the Setup menu's three rows against two simulated serial ports. Each test queues the stub
 * dialogs' answers (a menu choice or a question answer) before it triggers a row by index, so the
 * panel reads them as soon as it asks. It then checks three things: the recorded line traffic and
 * port calls, the session's open port and index, and the rows in the settings file.
 */
#include "DeviceState.h"
#include "PanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"

#include <QMenu>
#include <QToolButton>

using namespace PanelReadout;

namespace {

class SetupActionsTest : public PanelFixture {
protected:
    // The ports are set before start() so the panel's port list has two entries. Clearing the line
    // and its call log afterwards keeps start's own open and commands out of every assertion.
    void SetUp() override {
        test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
        start();
        test.line.clear();
        test.line.calls.clear();
    }
    // Row indexes follow the menu order checked below: 0 Change Serial Port, 1 Reset Database, 2
    // Enter IR Learning Mode.
    void chooseSetupRow(int row) { window->setupButton->menu()->actions().at(row)->trigger(); }
    // Reads column 8 of the first Video row; QList::value yields an empty string instead of
    // failing when the row or column is absent.
    QString storedPort() const { return rows("Video").value(0).value(8); }
};

TEST_F(SetupActionsTest, TheSetupMenuHasItsThreeRows) {
    QStringList texts;
    for (QAction* row : window->setupButton->menu()->actions())
        texts << row->text();
    EXPECT_EQ(texts,
              (QStringList{"Change Serial Port", "Reset Database", "Enter IR Learning Mode"}));
}

TEST_F(SetupActionsTest, ChangeSerialPortListsThePortsAtTheButtonWithTheOneInUseChecked) {
    // Stores port 1, then restarts so the panel opens and checks that port; the queued menu answer
    // then picks entry 0.
    editSettings({"UPDATE Video SET SerialPort = 1"});
    start();
    test.line.clear();
    test.dialogs.chooseFromMenu(0);

    chooseSetupRow(0);

    ASSERT_EQ(test.dialogs.menus().size(), 1);
    const auto& menu = test.dialogs.menus().first();
    // The menu pops up at the Setup button's top-left corner, in screen coordinates.
    EXPECT_EQ(menu.position, window->setupButton->mapToGlobal(QPoint(0, 0)));
    ASSERT_EQ(menu.entries.size(), 2);
    EXPECT_EQ(menu.entries[0].text, "kelvane");
    EXPECT_FALSE(menu.entries[0].checked);
    EXPECT_EQ(menu.entries[0].tag, 0);
    EXPECT_EQ(menu.entries[1].text, "ttyUSB0");
    // The check mark follows the stored index 1, not the list order.
    EXPECT_TRUE(menu.entries[1].checked);
    EXPECT_EQ(menu.entries[1].tag, 1);

    // The port in use is closed first, then the chosen one opened and its index stored.
    EXPECT_EQ(test.line.calls.mid(0, 2), (QStringList{"open", "close"}));
    // The call log was not cleared after the restart, so its first entry is the restart's open and
    // the second the change's close.
    EXPECT_TRUE(test.line.calls.contains("port /sim/kelvane"));
    EXPECT_TRUE(session->serialPort->isOpen());
    EXPECT_EQ(session->portIndex, 0);
    EXPECT_EQ(storedPort(), "0");
    EXPECT_TRUE(test.line.commands.isEmpty()) << "a port change sends nothing";
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// A failed open reports once and falls back to index 0 in both the session and the file, not to
// the index chosen.
TEST_F(SetupActionsTest, APortThatFailsStoresZeroAndADismissedMenuChangesNothing) {
    test.line.openSucceeds = false;
    test.dialogs.chooseFromMenu(1);
    chooseSetupRow(0);
    EXPECT_EQ(test.dialogs.messages().size(), 1);
    EXPECT_TRUE(test.dialogs.messages().first().startsWith(
        "The selected serial port could not be opened."));
    EXPECT_EQ(session->portIndex, 0);
    EXPECT_EQ(storedPort(), "0");

    test.line.openSucceeds = true;
    test.dialogs.chooseFromMenu(1);
    chooseSetupRow(0);
    EXPECT_EQ(storedPort(), "1");

    // A dismissed menu (no choice) keeps index 1 in the session and in the file, yet leaves the
    // port closed.
    test.dialogs.chooseFromMenu(std::nullopt);
    chooseSetupRow(0);
    EXPECT_FALSE(session->serialPort->isOpen()) << "dismissed: the port stays closed";
    EXPECT_EQ(session->portIndex, 1);
    EXPECT_EQ(storedPort(), "1");
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(SetupActionsTest, AnEmptyOrShortPortListShowsAMenuWithoutAFailure) {
    // An index past the end of the two-entry list checks no entry and raises no message.
    session->portIndex = 5;
    chooseSetupRow(0);
    ASSERT_EQ(test.dialogs.menus().size(), 1);
    EXPECT_EQ(test.dialogs.menus().first().entries.size(), 2);
    for (const auto& entry : test.dialogs.menus().first().entries)
        EXPECT_FALSE(entry.checked);

    // The list is read again on each menu, so an emptied list gives an empty menu.
    test.serialPorts.setPorts({});
    chooseSetupRow(0);
    EXPECT_TRUE(test.dialogs.menus().last().entries.isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(SetupActionsTest, ResetDatabaseAsksFirstAndOnlyYesPutsEverythingBackToTheDefaults) {
    window->microphoneOn->push();
    window->zoneAPC2VGA->push();
    window->splitButton->push();
    window->zoneBAVIn->push();
    window->av4Source->push();
    window->scalerButton->setMenuValue(3);
    window->scalerButton->push();
    // Changes the rest of the state directly in the file, including the stored port, so every
    // table differs from its defaults.
    editSettings({"UPDATE Audio SET AudioOn = 1, Amp = '3'", "UPDATE PortZone SET P1 = 0",
                  "UPDATE Video SET SerialPort = 1"});
    const QList<QList<QStringList>> changed = {rows("Video"), rows("Audio"), rows("PortZone")};

    // Both No and Cancel must leave the line silent and all three tables as they were.
    for (const Dialogs::Answer answer : {Dialogs::Answer::No, Dialogs::Answer::Cancel}) {
        test.line.clear();
        test.dialogs.answerQuestion(answer);
        chooseSetupRow(1);
        EXPECT_TRUE(test.line.commands.isEmpty());
        EXPECT_EQ((QList<QList<QStringList>>{rows("Video"), rows("Audio"), rows("PortZone")}),
                  changed);
    }
    // One question per answer in the loop, each with the same title, text and default.
    ASSERT_EQ(test.dialogs.questions().size(), 2);
    const auto& asked = test.dialogs.questions().first();
    EXPECT_EQ(asked.title, "Reset Database");
    EXPECT_EQ(asked.text, "You are about to reset the Tavrel Database.\r\rAre you sure you wish "
                          "to perform this operation?");
    EXPECT_EQ(asked.defaultButton, Dialogs::Answer::No);

    test.line.clear();
    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    chooseSetupRow(1);

    EXPECT_EQ(deviceStateAfter(test.line.bytes), "V1555 A1 R1 M2 O1444 P240");
    // The stored port column goes back to 0, while the open port and session index are left alone.
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"0", "1", "4", "4", "4"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"1", "1", "1", "1", "0", "0", "0", "0"}}));
    // The panel agrees with the device: unsplit, defaults pressed.
    EXPECT_FALSE(window->splitButton->value());
    EXPECT_FALSE(panel->properties().splitZones);
    EXPECT_TRUE(window->zoneADark->value());
    EXPECT_TRUE(window->av1Source->value());
    EXPECT_TRUE(window->microphoneOff->isChecked());
    // The port in use stays as it is until the next start.
    EXPECT_EQ(session->portIndex, 0);
    EXPECT_TRUE(session->serialPort->isOpen());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// Leaving split mode during the restore pushes Zone B's audio; it must not store the choices of
// before the reset into the fresh rows that the audio load then reads.
TEST_F(SetupActionsTest, AResetFromSplitModeWithTheMatrixOnEndsOnTheDefaultRowsAndAudio) {
    // Split on and the audio matrix on before start, so the restore has to leave split mode with
    // the matrix active.
    editSettings({"UPDATE Video SET Split = 1",
                  "UPDATE Audio SET AudioOn = 1, Amp = '2', PC = '2', ZoneA = '3', ZoneB = '3'"});
    start();
    ASSERT_TRUE(panel->properties().splitZones);
    ASSERT_TRUE(panel->properties().audioMatrix);
    test.line.clear();
    test.dialogs.answerQuestion(Dialogs::Answer::Yes);

    chooseSetupRow(1);

    // Leaving split mode may send an earlier O command; the last one must be the default O1444.
    EXPECT_EQ(commandsOf(test.line.commands, 'O').last(), "O1444");
    EXPECT_EQ(deviceStateAfter(test.line.bytes), "V1555 A1 R1 M2 O1444 P240");
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"0", "1", "4", "4", "4"}}));
    // The matrix ends off, as the default Audio row's first column is 0.
    EXPECT_FALSE(panel->properties().audioMatrix);
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
