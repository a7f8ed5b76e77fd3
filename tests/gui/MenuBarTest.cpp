/*
 * Drives the main window's menu commands through PanelFixture and checks what each one does.
 * Covered are the File menu's contents and platform roles, the IR item that opens, hides and
 * reopens one IR control panel, Quit, the modal About window, the update check with no server, and
 * the Setup menu's learning row. Menu items are found by object name through the window's menuItem
 * lookup and are triggered directly rather than clicked. Each test empties the test line's record
 * after starting, so checks on test.line.commands see only what the test itself caused.
 */
#include "PanelFixture.h"
#include "Printing.h"
#include "gui/AboutWindow.h"
#include "gui/IRControlWindow.h"
#include "gui/StatusLineView.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

class MenuBarTest : public PanelFixture {
protected:
    // Clearing after start() leaves in test.line only the commands sent by the test body, which
    // the later isEmpty checks rely on.
    void SetUp() override {
        start();
        test.line.clear();
    }
    QAction* item(const char* name) const { return window->menuItem(QString::fromLatin1(name)); }
    QString irItemText() const { return item("OpenIR")->text(); }
    // Counts as shown only when openIRControl returns a panel and that panel is visible, so a null
    // result reads as not shown.
    bool panelShown() const {
        IRControlWindow* irWindow = window->openIRControl();
        return irWindow && irWindow->isVisible();
    }
};

TEST_F(MenuBarTest, TheFileMenuHoldsSevenCommands) {
    auto* fileMenu = widget<QMenu>("MenuBar1/FileMenu");
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(fileMenu->title(), "&File");
    QStringList items;
    for (QAction* action : fileMenu->actions())
        items << action->objectName() + ": " + action->text() + " [" +
                     action->shortcut().toString(QKeySequence::PortableText) + "]";
    // The comparison fixes the order of the seven items as well as their object names, texts and
    // portable shortcuts; "[]" means the item has no shortcut.
    EXPECT_EQ(
        items,
        (QStringList{"About: About Tavrel []", "OpenIR: Open IR Control Window [Ctrl+I]",
                     "ExportScenes: Export Scenes\u2026 []", "ImportScenes: Import Scenes\u2026 []",
                     "RemotePanel: Remote Panel\u2026 []", "CheckUpdate: Check For Updates []",
                     "FileQuit: &Quit [Ctrl+Q]"}));
    // Qt uses these roles to place About and Quit in the application menu on macOS instead of the
    // File menu.
    EXPECT_EQ(item("About")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(item("FileQuit")->menuRole(), QAction::QuitRole);
}

// The item's text follows the command alone; the command itself goes by what is on screen.
TEST_F(MenuBarTest, TheIRItemOpensHidesAndShowsTheSamePanel) {
    // Small enough for the panel to fit beside it on the test screen.
    window->setGeometry(20, 30, 200, 150);
    item("OpenIR")->trigger();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(irItemText(), "Close IR Control Window");
    IRControlWindow* first = window->openIRControl();
    const QRect mainFrame = window->frameGeometry();
    // The panel opens to the right of the main frame, 10 pixels clear, with the top edges level.
    // QRect::right() is the last pixel column, so a frame running to x=219 puts the panel's left
    // at 219+1+10=230.
    EXPECT_EQ(first->frameGeometry().topLeft(),
              QPoint(mainFrame.right() + 1 + 10, mainFrame.top()));

    item("OpenIR")->trigger();
    EXPECT_FALSE(panelShown());
    // The model still counts the panel as shown after the menu hides it, which is why the same
    // window comes back on the next trigger.
    EXPECT_TRUE(panel->ir().isShown()) << "hidden, not closed";
    EXPECT_EQ(irItemText(), "Open IR Control Window");

    item("OpenIR")->trigger();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(window->openIRControl(), first);
    EXPECT_EQ(irItemText(), "Close IR Control Window");

    // Closed by its close box, the panel is gone: the item offers to open it again.
    first->close();
    // Unlike hiding from the menu, closing through the window ends the shown state, and the item
    // text follows it.
    EXPECT_FALSE(panel->ir().isShown());
    EXPECT_EQ(irItemText(), "Open IR Control Window");
    item("OpenIR")->trigger();
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(panel->ir().isShown());
    EXPECT_EQ(irItemText(), "Close IR Control Window");
    // None of these opens, hides or closes sends anything on the line.
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(MenuBarTest, QuitClosesTheMainWindow) {
    window->show();
    item("FileQuit")->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MenuBarTest, AboutShowsOneModalWindowThatAKeyOrAClickCloses) {
    QString version;
    // The handler runs while the dialog is up, so its properties are read there and the version
    // text is kept for checking after trigger() returns.
    test.dialogs.onModal([&](QDialog* dialog) {
        auto* about = qobject_cast<AboutWindow*>(dialog);
        ASSERT_NE(about, nullptr);
        version = about->versionLabel->text();
        EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(about->size(), QSize(502, 267));
    });
    item("About")->trigger();
    EXPECT_EQ(test.dialogs.modalCount(), 1);
    EXPECT_EQ(version, "Version 1.1.0");

    // A fresh About window for each pass, so closing it by a released Space key and closing it by
    // a left-button press are each checked on a window that starts visible.
    for (const bool byKey : {true, false}) {
        AboutWindow about(pictures);
        about.show();
        if (byKey)
            QTest::keyRelease(&about, Qt::Key_Space);
        else
            QTest::mousePress(&about, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(about.isVisible());
    }
}

TEST_F(MenuBarTest, CheckForUpdatesWithTheServerUnreachableSaysSo) {
    // With no update server reachable, the check ends in a single message and sends nothing on the
    // line.
    item("CheckUpdate")->trigger();
    EXPECT_EQ(test.dialogs.messages(),
              QStringList{"Unable to connect to the update server.  Please check your internet "
                          "connection."});
    EXPECT_TRUE(test.line.commands.isEmpty());
}

// The Setup menu's learning row turns the status line yellow with the prompts and brings the
// IR panel; the Reset button turns it back.
TEST_F(MenuBarTest, TheSetupMenusLearningRowShowsTheLearningStatusUntilReset) {
    auto* setup = widget<QToolButton>("Setup");
    ASSERT_NE(setup->menu(), nullptr);
    // Asserting the text first keeps a change in the menu's order from triggering some other row
    // at index 2.
    ASSERT_EQ(setup->menu()->actions().at(2)->text(), "Enter IR Learning Mode");
    setup->menu()->actions().at(2)->trigger();

    EXPECT_EQ(test.dialogs.messages(), QStringList{"Click on the IR button you want to learn"});
    auto* status = widget<StatusLineView>("StatusContainer1");
    EXPECT_TRUE(status->backgroundOn());
    EXPECT_EQ(status->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(widget<QLabel>("StatusContainer1/SysReady")->text(),
              "IR Learning Mode - Click RESET to stop");
    auto* splitText = widget<QLabel>("StatusContainer1/SplitText");
    EXPECT_EQ(splitText->text(), "Click on the IR button you want to learn");
    EXPECT_TRUE(splitText->isVisibleTo(window.get()));
    EXPECT_TRUE(panelShown());

    // This is the Reset button that, as the comment above says, ends learning mode.
    widget<QToolButton>("BevelButton21")->click();

    EXPECT_FALSE(status->backgroundOn());
    EXPECT_EQ(widget<QLabel>("StatusContainer1/SysReady")->text(), "System ready for commands");
    EXPECT_EQ(splitText->text(), "Split Mode Enabled");
    EXPECT_FALSE(splitText->isVisibleTo(window.get()));
    // Unlike the menu commands, Reset does send commands on the line.
    EXPECT_FALSE(test.line.commands.isEmpty());
}

} // namespace
