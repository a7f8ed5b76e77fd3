/*
 * Tests the function keys, the Quit, Reset and manual-command buttons, and the buttons' tooltips.
 * A key event goes to the main window's QWindow, while test.keys says which keys count as held, so
 * the command chosen can depend on the held keys rather than on the key in the event. Modal
 * dialogs are driven by a callback given to the dialogs stub, which runs in place of the dialog's
 * own event loop. Each test compares the commands the device line received after clearing it.
 */
#include "PanelFixture.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "gui/SerialTextWindow.h"
#include "gui/StatusLineView.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

// Counts the key presses that reach the main window itself.
class KeySpy : public QObject {
public:
    int presses = 0;

protected:
    // Counts without consuming: returning false lets every event go on to the window.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

class ShortcutsAndControlsTest : public PanelFixture {
protected:
    void SetUp() override {
        start();
        test.line.clear();
    }
    // A key event as the window system delivers it: into the window, whatever has the focus.
    void keyEvent(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent to the QWindow rather than to a widget, so Qt delivers it to whatever widget has
        // the focus.
        QCoreApplication::sendEvent(window->windowHandle(), &press);
    }
};

// In the last two cases the pressed key is not an F key: only the held keys decide what is sent,
// and with F5 and F8 both held each acts in turn.
TEST_F(ShortcutsAndControlsTest, FunctionKeysPressTheirButtonsOnEveryKeyEvent) {
    struct Case {
        const char* what;
        QList<Qt::Key> held;
        Qt::Key pressed;
        QList<QByteArray> expected;
    };
    const QList<Case> cases = {
        {"F1 presses AV1", {Qt::Key_F1}, Qt::Key_F1, {"A1", "V1555"}},
        {"F2 presses AV2, which sends A3", {Qt::Key_F2}, Qt::Key_F2, {"A3", "V1555"}},
        {"F3 presses AV3, which sends A2", {Qt::Key_F3}, Qt::Key_F3, {"A2", "V1555"}},
        {"F4 presses AV4", {Qt::Key_F4}, Qt::Key_F4, {"A4", "V1555"}},
        {"F5 puts Zone A on PC1 VGA", {Qt::Key_F5}, Qt::Key_F5, {"V1511"}},
        {"F6 puts Zone A on PC2 VGA", {Qt::Key_F6}, Qt::Key_F6, {"V1522"}},
        {"F7 darkens Zone A again", {Qt::Key_F7}, Qt::Key_F7, {"V1555"}},
        {"F8 puts Zone A on the A/V input", {Qt::Key_F8}, Qt::Key_F8, {"V1533", "A1"}},
        {"F10 splits the zones", {Qt::Key_F10}, Qt::Key_F10, {"V1555", "O1444"}},
        {"F9 means nothing", {Qt::Key_F9}, Qt::Key_F9, {}},
        {"a letter while F5 is held", {Qt::Key_F5}, Qt::Key_A, {"V1511"}},
        {"F5 and F8 together end on the A/V input",
         {Qt::Key_F5, Qt::Key_F8},
         Qt::Key_B,
         {"V1511", "V1533", "A1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the settings file between stop and start gives every case the default state, so
        // one case's presses cannot change the next one's commands.
        stop();
        QFile::remove(settingsFile());
        start();
        test.line.clear();
        KeySpy spy;
        window->installEventFilter(&spy);
        // Marks keys as held without sending any event for them.
        for (Qt::Key key : c.held)
            test.keys.hold(key);

        keyEvent(c.pressed);

        EXPECT_EQ(test.line.commands, c.expected);
        // Exactly one press reaches the window, so the shortcut handling does not swallow the
        // event.
        EXPECT_EQ(spy.presses, 1) << "the key event goes on to the window";
        // Releasing all keys keeps this case's held keys from acting in the next one.
        test.keys.releaseAll();
        window->removeEventFilter(&spy);
    }
}

TEST_F(ShortcutsAndControlsTest, AHeldF10TogglesSplitModeOnEveryRepeatedKeyEvent) {
    test.keys.hold(Qt::Key_F10);
    // Every repeated event with F10 held flips split mode: on, off, on.
    for (const bool split : {true, false, true}) {
        keyEvent(Qt::Key_F10);
        EXPECT_EQ(panel->properties().splitZones, split);
        EXPECT_EQ(window->splitButton->value(), split);
    }
    // F10 alone leaves F8's button unpressed.
    EXPECT_EQ(window->zoneAAVIn->value(), false);
}

// Pressing an already pressed Darken sends V1555 again each time; repeats are not suppressed.
TEST_F(ShortcutsAndControlsTest, F7WithZoneAAlreadyDarkSendsAgainOnEveryEvent) {
    test.keys.hold(Qt::Key_F7);
    keyEvent(Qt::Key_F7);
    keyEvent(Qt::Key_F7);
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"V1555", "V1555"}));
    EXPECT_TRUE(window->zoneADark->value());
}

TEST_F(ShortcutsAndControlsTest, QuitEndsTheApplicationAtOnceWithoutSendingOrStoring) {
    int quits = 0;
    // Replaces the real quit so the test can count calls, with the application kept running.
    window->setQuitHandler([&] { ++quits; });
    const auto before = rows("Video");

    window->quitButton->click();

    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_EQ(rows("Video"), before);
}

TEST_F(ShortcutsAndControlsTest, ResetPutsTheStatusLineBackAndSendsTheStoredStateAgain) {
    window->zoneAPC2VGA->push();
    window->splitButton->push();
    // Puts the panel into IR learning with a highlighted status line and custom texts, so Reset
    // has something to put back.
    panel->ir().setLearning(true);
    StatusLineView& status = *window->statusLine;
    panel->status().setHighlighted(true);
    panel->status().ready().setText("IR Learning Mode - Click RESET to stop");
    panel->status().splitText().setText("Click on the IR button you want to learn");
    ASSERT_TRUE(status.backgroundOn());
    ASSERT_EQ(status.splitText->text(), "Click on the IR button you want to learn");
    test.line.clear();

    window->resetButton->click();

    EXPECT_FALSE(panel->ir().isLearning());
    EXPECT_FALSE(status.backgroundOn());
    EXPECT_EQ(status.readyText->text(), "System ready for commands");
    EXPECT_EQ(status.splitText->text(), "Split Mode Enabled");
    EXPECT_TRUE(status.readyText->isVisibleTo(window.get()));
    EXPECT_TRUE(status.splitText->isVisibleTo(window.get()));
    ASSERT_FALSE(test.line.commands.isEmpty());
    // The restore sends M2 first, before any video command.
    EXPECT_EQ(test.line.commands.first(), "M2");
    // Still split, Zone A still on PC2 VGA: the device ends where the panel was.
    QList<QByteArray> video;
    // Only V commands are kept, since the restore sends other letters between them.
    for (const QByteArray& command : test.line.commands) {
        if (command.startsWith('V'))
            video << command;
    }
    // Here Zone A on PC2 VGA in split mode ends on V1525; the F6 case above, from default
    // settings, sends V1522.
    EXPECT_EQ(video.last(), "V1525");
    EXPECT_TRUE(window->splitButton->value());
    EXPECT_TRUE(window->zoneAPC2VGA->value());
}

TEST_F(ShortcutsAndControlsTest, TheManualCommandWindowSendsExactlyWhatWasTyped) {
    struct Case {
        const char* what;
        QString typed;
        bool pressReturn;
        QList<QByteArray> expected;
    };
    const QList<Case> cases = {
        {"a video command", "V1555", false, {"V1555"}},
        {"a trailing space is sent", "M1 ", false, {"M1 "}},
        {"an empty field sends nothing", "", false, {}},
        {"Return does not send", "M1", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test.line.clear();
        const auto videoRow = rows("Video");
        QString left;
        // Installed before the click, because the callback runs only while rs232Button's dialog is
        // shown.
        test.dialogs.onModal([&](QDialog* dialog) {
            auto* manual = qobject_cast<SerialTextWindow*>(dialog);
            // ASSERT_NE inside the lambda returns from the lambda only, not from the test.
            ASSERT_NE(manual, nullptr);
            EXPECT_EQ(manual->windowTitle(), "Manual Serial Commands");
            EXPECT_TRUE(manual->commandField->text().isEmpty());
            QTest::keyClicks(manual->commandField, c.typed);
            if (c.pressReturn)
                QTest::keyClick(manual->commandField, Qt::Key_Return);
            else
                manual->sendButton->click();
            left = manual->commandField->text();
        });

        window->rs232Button->click();

        EXPECT_EQ(test.line.commands, c.expected);
        // A send empties the field, while Return leaves the typed text in it.
        EXPECT_EQ(left, c.pressReturn ? c.typed : QString());
        EXPECT_EQ(rows("Video"), videoRow);
        // A manually typed M1 changes neither the stored row nor the microphone buttons.
        EXPECT_TRUE(window->microphoneOff->isChecked());
    }
}

// The window takes what the operator types at once, keeps a pasted text whole, and stays open
// on Escape: only its close box closes it.
TEST_F(ShortcutsAndControlsTest,
       TheManualCommandWindowTakesTypingAtOnceKeepsItWholeAndIgnoresEscape) {
    // 100000 characters, pasted in one go, must reach the line as one whole command.
    const QString pasted(100000, QLatin1Char('A'));
    bool stayedOpen = false;
    test.dialogs.onModal([&](QDialog* dialog) {
        auto* manual = qobject_cast<SerialTextWindow*>(dialog);
        ASSERT_NE(manual, nullptr);
        manual->show();
        // The window must be active before the focus check can see the command field.
        ASSERT_TRUE(QTest::qWaitForWindowActive(manual));
        EXPECT_EQ(QApplication::focusWidget(), manual->commandField);
        QTest::keyClicks(QApplication::focusWidget(), "M1");
        manual->sendButton->click();

        // Escape is sent to the focused widget; the window must still be visible afterwards.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        stayedOpen = manual->isVisible();

        QGuiApplication::clipboard()->setText(pasted);
        manual->commandField->paste();
        manual->sendButton->click();
    });

    window->rs232Button->click();

    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(test.line.commands.size(), 2);
    EXPECT_EQ(test.line.commands.first(), "M1");
    EXPECT_EQ(test.line.commands.last(), pasted.toUtf8());
}

// Each button a function key presses says so in its tooltip.
TEST_F(ShortcutsAndControlsTest, EveryButtonWithAKeyNamesItInItsTooltip) {
    // F9 has no button, matching the key case that sends nothing.
    const std::pair<BevelButton*, const char*> expected[] = {
        {window->av1Source, "AV1 (F1)"},      {window->av2Source, "AV2 (F2)"},
        {window->av3Source, "AV3 (F3)"},      {window->av4Source, "AV4 (F4)"},
        {window->zoneAPC1VGA, "PC1VGA (F5)"}, {window->zoneAPC2VGA, "PC2VGA (F6)"},
        {window->zoneADark, "Darken (F7)"},   {window->zoneAAVIn, "A/V IN (F8)"},
        {window->splitButton, "Split (F10)"},
    };
    for (const auto& [button, tip] : expected)
        EXPECT_EQ(button->toolTip(), tip) << button->objectName().toStdString();
}

} // namespace
