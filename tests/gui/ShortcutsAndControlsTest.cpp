/*
 * Covers the panel window's keyboard handling and a few single-purpose controls. Function keys are
 * held through test.keys and act on any key event sent to the window. The Quit button calls an
 * injected quit handler. The manual command window sends raw text through its Send button. Each
 * button bound to a function key names that key in its tooltip. Every test starts from start()
 * with the line cleared. Dialogs are driven by handlers installed before the click that opens
 * them, because they run inside that click.
 */
#include "PanelFixture.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "gui/SerialTextWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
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
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // Returning false lets every event go on to the window, so the spy only counts and changes
        // nothing.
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
        // Sending to the QWindow, not to a widget, makes the event arrive the way the window
        // system delivers it.
        QCoreApplication::sendEvent(window->windowHandle(), &press);
    }
};

// The window hands every key event that enters it to the function keys, whichever key it was,
// and lets it go on.
TEST_F(ShortcutsAndControlsTest, EveryKeyEventPressesTheHeldFunctionKeysAndGoesOnToTheWindow) {
    struct Case {
        const char* what;
        QList<Qt::Key> held;
        Qt::Key pressed;
        QList<QByteArray> expected;
    };
    const QList<Case> cases = {
        {"a letter while F5 is held", {Qt::Key_F5}, Qt::Key_A, {"V1511"}},
        {"F5 and F8 together end on the A/V input",
         {Qt::Key_F5, Qt::Key_F8},
         Qt::Key_B,
         {"V1511", "V1533", "A1"}},
        {"F9 means nothing", {Qt::Key_F9}, Qt::Key_F9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts with the settings file removed, so panel state left by the previous
        // case cannot change the expected commands.
        stop();
        QFile::remove(settingsFile());
        start();
        test.line.clear();
        KeySpy spy;
        window->installEventFilter(&spy);
        for (Qt::Key key : c.held)
            test.keys.hold(key);

        keyEvent(c.pressed);

        EXPECT_EQ(test.line.commands, c.expected);
        // Exactly one press reaches the window's filter, which shows the key was neither swallowed
        // nor repeated.
        EXPECT_EQ(spy.presses, 1) << "the key event goes on to the window";
        // No keys stay held for the next case, and the spy, destroyed at the end of this
        // iteration, is uninstalled first.
        test.keys.releaseAll();
        window->removeEventFilter(&spy);
    }
}

TEST_F(ShortcutsAndControlsTest, QuitEndsTheApplicationAtOnceWithoutSendingOrStoring) {
    int quits = 0;
    // The handler stands in for the real quit, so the test process keeps running and can count the
    // calls.
    window->setQuitHandler([&] { ++quits; });
    const auto before = rows("Video");

    widget<QToolButton>("BevelButton23")->click();

    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_EQ(rows("Video"), before);
}

TEST_F(ShortcutsAndControlsTest, TheManualCommandWindowSendsExactlyWhatWasTyped) {
    struct Case {
        const char* what;
        QString typed;
        bool pressReturn;
        QList<QByteArray> expected;
    };
    // Send clears the field after sending. Return sends nothing and leaves the typed text in
    // place.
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
        test.dialogs.onModal([&](QDialog* dialog) {
            auto* manual = qobject_cast<SerialTextWindow*>(dialog);
            ASSERT_NE(manual, nullptr);
            EXPECT_EQ(manual->windowTitle(), "Manual Serial Commands");
            // The window opens with an empty field each time.
            EXPECT_TRUE(manual->commandField->text().isEmpty());
            QTest::keyClicks(manual->commandField, c.typed);
            if (c.pressReturn)
                QTest::keyClick(manual->commandField, Qt::Key_Return);
            else
                manual->sendButton->click();
            left = manual->commandField->text();
        });

        // The modal handler runs inside this click, so "left" is already set when the checks below
        // run.
        widget<QToolButton>("BevelButton24")->click();

        EXPECT_EQ(test.line.commands, c.expected);
        EXPECT_EQ(left, c.pressReturn ? c.typed : QString());
        EXPECT_EQ(rows("Video"), videoRow);
        // MicOff staying checked shows the typed command changed no control on the panel.
        EXPECT_TRUE(widget<ChoiceButton>("MicOff")->isChecked());
    }
}

// The window takes what the operator types at once, keeps a pasted text whole, and stays open
// on Escape: only its close box closes it.
TEST_F(ShortcutsAndControlsTest,
       TheManualCommandWindowTakesTypingAtOnceKeepsItWholeAndIgnoresEscape) {
    // 100000 characters check that a long paste is sent as one command, not cut short.
    const QString pasted(100000, QLatin1Char('A'));
    bool stayedOpen = false;
    test.dialogs.onModal([&](QDialog* dialog) {
        auto* manual = qobject_cast<SerialTextWindow*>(dialog);
        ASSERT_NE(manual, nullptr);
        manual->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(manual));
        EXPECT_EQ(QApplication::focusWidget(), manual->commandField);
        QTest::keyClicks(QApplication::focusWidget(), "M1");
        manual->sendButton->click();

        // Escape goes to the focused field, and the window is expected to stay visible.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        stayedOpen = manual->isVisible();

        QGuiApplication::clipboard()->setText(pasted);
        manual->commandField->paste();
        manual->sendButton->click();
    });

    widget<QToolButton>("BevelButton24")->click();

    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(test.line.commands.size(), 2);
    EXPECT_EQ(test.line.commands.first(), "M1");
    // All-'A' text gives the same 100000 bytes in UTF-8.
    EXPECT_EQ(test.line.commands.last(), pasted.toUtf8());
}

// Each button a function key presses says so in its tooltip.
TEST_F(ShortcutsAndControlsTest, EveryButtonWithAKeyNamesItInItsTooltip) {
    const std::pair<const char*, const char*> expected[] = {
        {"AV1Source", "AV1 (F1)"},      {"AV2Source", "AV2 (F2)"},
        {"AV3Source", "AV3 (F3)"},      {"AV4Source", "AV4 (F4)"},
        {"ZoneAPC1VGA", "PC1VGA (F5)"}, {"ZoneAPC2VGA", "PC2VGA (F6)"},
        {"ZoneADark", "Darken (F7)"},   {"ZoneAAVIn", "A/V IN (F8)"},
        {"Split", "Split (F10)"},
    };
    for (const auto& [name, tip] : expected)
        EXPECT_EQ(widget<BevelButton>(name)->toolTip(), tip) << name;
}

} // namespace
