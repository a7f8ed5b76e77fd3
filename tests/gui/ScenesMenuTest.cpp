/*
 * Drives the main window's Scenes menu on top of the scene fixture. Scenes are saved, damaged or
 * deleted through fixture helpers. The menu's actions are then read back as text lines, triggered
 * directly, or reached through Ctrl+digit keys on the window. Each answer a dialog is to give is
 * set on test.dialogs before the action that asks for it is triggered: a chosen file, a typed
 * name, a reply to a question, or a handler for a modal dialog. Export and import share one
 * temporary file, so the round trip can be checked end to end.
 */
#include "Printing.h"
#include "SceneFixture.h"
#include "gui/BevelButton.h"
#include "gui/ExportScenesOptions.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

using D = VideoDisplay;
using S = VideoSource;

class ScenesMenuTest : public SceneFixture {
protected:
    void SetUp() override { start(); }

    // Finds a menu action by its object name, such as "SaveScene" or "Scene1".
    QAction* item(const char* name) const { return window->menuItem(QString::fromLatin1(name)); }

    // The menu as the operator reads it: each item's text and shortcut, "(off)" when it cannot
    // be chosen, "(checked)" when marked; "---" for a separator.
    QStringList menuLines() const {
        QStringList lines;
        for (const QAction* action : scenesMenu()->actions()) {
            if (action->isSeparator()) {
                lines << QStringLiteral("---");
                continue;
            }
            QString line = action->text();
            // PortableText gives the same form, such as "Ctrl+1", on every platform, so the
            // expected strings do not depend on native key names.
            if (!action->shortcut().isEmpty())
                line += " [" + action->shortcut().toString(QKeySequence::PortableText) + "]";
            // The suffixes come in a fixed order: shortcut, then "(off)", then "(checked)". That
            // order is why a damaged item reads "Lecture (damaged) [Ctrl+1] (off)".
            if (!action->isEnabled())
                line += " (off)";
            if (action->isChecked())
                line += " (checked)";
            lines << line;
        }
        return lines;
    }

    // What the operator sees once the menu is opened.
    QStringList openedMenuLines() const {
        // QMenu::popup emits aboutToShow, so anything that refreshes the items on opening runs
        // before they are read. Hiding the menu afterwards leaves it closed for the next step.
        scenesMenu()->popup(QPoint(0, 0));
        const QStringList lines = menuLines();
        scenesMenu()->hide();
        return lines;
    }

    void pressOnTheWindow(Qt::Key key) {
        window->show();
        window->activateWindow();
        // A shortcut only fires in an active window. If activation never comes, the ASSERT returns
        // from this helper, and the key is not sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
    }
};

// With no scenes, a disabled placeholder sits between the two separators. The menu bar holds
// exactly File and Scenes, in that order.
TEST_F(ScenesMenuTest, WithoutScenesTheMenuSaysSoBetweenItsCommands) {
    EXPECT_EQ(menuLines(), (QStringList{"Save Current as Scene\u2026", "---", "No Scenes (off)",
                                        "---", "Manage Scenes\u2026"}));
    const QList<QAction*> bar = widget<QMenuBar>("MenuBar1")->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar.at(0)->text(), "&File");
    EXPECT_EQ(bar.at(1)->text(), "&Scenes");
}

// Ctrl+1 to Ctrl+9 go to the first nine by their place; a name's '&' stays a character.
TEST_F(ScenesMenuTest, ListsTheScenesInTheirOrderWithTheFirstNinesShortcuts) {
    // Ten names, so the tenth runs past the nine shortcuts. "Q&A" tests how a literal ampersand is
    // handled.
    const QStringList names = {"Lecture", "Q&A",  "Film", "Choir", "Organ",
                               "Quiz",    "Talk", "Play", "Dance", "Panel"};
    for (const QString& name : names)
        saveScene(name, {});
    QStringList expected = {"Save Current as Scene\u2026", "---"};
    for (int i = 0; i < names.size(); ++i) {
        // Qt reads a single '&' in action text as a mnemonic marker, so the text must carry it
        // doubled: "Q&A" becomes "Q&&A".
        QString line = QString(names.at(i)).replace("&", "&&");
        // Indices 0 to 8 get Ctrl+1 to Ctrl+9; index 9, "Panel", gets no shortcut.
        if (i < 9)
            line += QStringLiteral(" [Ctrl+%1]").arg(i + 1);
        // Every scene holds the state the panel is in now.
        expected << line + " (checked)";
    }
    expected << "---"
             << "Manage Scenes\u2026";
    EXPECT_EQ(openedMenuLines(), expected);
    for (const QAction* action : scenesMenu()->actions()) {
        if (!action->shortcut().isEmpty()) {
            // With the application-wide context, the shortcut is expected to fire in whichever of
            // the application's windows is active, not only the main one.
            EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut)
                << action->text().toStdString();
        }
    }

    // Moved in the model, the items follow, and the shortcuts with their places.
    ASSERT_TRUE(panel->scenes().move(panel->scenes().scenes().at(9).id, 0));
    const QStringList lines = menuLines();
    // mid(2, 3) skips the save item and its separator. Moving index 9 to 0 puts Panel on Ctrl+1
    // and pushes Lecture to Ctrl+2 and Q&A to Ctrl+3.
    EXPECT_EQ(lines.mid(2, 3),
              (QStringList{"Panel [Ctrl+1] (checked)", "Lecture [Ctrl+2] (checked)",
                           "Q&&A [Ctrl+3] (checked)"}));
    // Index 11 is 2 + 9, the tenth scene. After the move that is Dance, which is now past the nine
    // and so has no shortcut.
    EXPECT_EQ(lines.at(11), "Dance (checked)");
}

TEST_F(ScenesMenuTest, CtrlAndAScenesNumberRecallsItOnTheLineAndOnTheButtons) {
    saveScene("Lecture", {&sourceButton(D::ZoneA, S::PC1VGA)});
    saveScene("Film", {&sourceButton(D::ZoneA, S::Dark), &sourceButton(D::Projector, S::PC2VGA)});
    // Clears what saving sent, so only the commands produced by the recall are compared.
    test.line.clear();

    pressOnTheWindow(Qt::Key_1);
    EXPECT_EQ(test.line.commands, commandList({"V1211", "V1511"}));
    EXPECT_TRUE(widget<BevelButton>("ZoneAPC1VGA")->isChecked());
    EXPECT_FALSE(widget<BevelButton>("ZoneADark")->isChecked());
    EXPECT_TRUE(widget<BevelButton>("ProjectorDark")->isChecked());
    EXPECT_FALSE(widget<BevelButton>("ProjectorPC2VGA")->isChecked());
    // After the recall only Lecture is marked, because Film no longer matches the panel's state.
    EXPECT_EQ(openedMenuLines().mid(2, 2),
              (QStringList{"Lecture [Ctrl+1] (checked)", "Film [Ctrl+2]"}));

    test.line.clear();
    pressOnTheWindow(Qt::Key_2);
    EXPECT_EQ(test.line.commands, commandList({"V1555", "V1255"}));
    EXPECT_TRUE(widget<BevelButton>("ProjectorPC2VGA")->isChecked());
    EXPECT_TRUE(widget<BevelButton>("ZoneADark")->isChecked());
    EXPECT_EQ(openedMenuLines().mid(2, 2),
              (QStringList{"Lecture [Ctrl+1]", "Film [Ctrl+2] (checked)"}));

    // No third scene: the key does nothing.
    test.line.clear();
    pressOnTheWindow(Qt::Key_3);
    EXPECT_TRUE(test.line.commands.isEmpty());
    // An unused number is ignored silently: it sends nothing and shows no message.
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(ScenesMenuTest, ADamagedScenesItemCannotBeChosenAndSaysWhy) {
    saveScene("Lecture", {&sourceButton(D::ZoneA, S::PC1VGA)});
    saveScene("Film", {&sourceButton(D::Projector, S::PC2VGA)});
    damageScene("Lecture");
    // The assert stops the test here if damageScene left the first scene with a usable state.
    ASSERT_FALSE(panel->scenes().scenes().at(0).state);

    // The damaged item keeps its place and its Ctrl+1, gains "(damaged)" in its text, and is
    // disabled. Film, which still matches the panel, stays checked.
    EXPECT_EQ(menuLines().mid(2, 2),
              (QStringList{"Lecture (damaged) [Ctrl+1] (off)", "Film [Ctrl+2] (checked)"}));
    const QAction* damaged = item("Scene1");
    const QString why = "Monitor holds \"9\", which is not a display code (1, 2, 3 or 5).";
    EXPECT_EQ(damaged->toolTip(), why);
    EXPECT_EQ(damaged->statusTip(), why);
    // A QMenu only shows its actions' tooltips when toolTipsVisible is on.
    EXPECT_TRUE(scenesMenu()->toolTipsVisible());

    test.line.clear();
    // Qt does not fire the shortcut of a disabled action, so Ctrl+1 reaches nothing and sends no
    // command.
    pressOnTheWindow(Qt::Key_1);
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(ScenesMenuTest, SaveCurrentAsSceneAsksForANameAndSavesItTrimmed) {
    sourceButton(D::ZoneA, S::PC2VGA).click();
    // The answer is set before triggering. Its leading and trailing spaces are expected to be
    // trimmed from the stored name.
    test.dialogs.answerText(QStringLiteral("  Morning Service "));
    item("SaveScene")->trigger();
    ASSERT_EQ(test.dialogs.textRequests().size(), 1);
    EXPECT_EQ(test.dialogs.textRequests().at(0).title, "Save Current as Scene");
    EXPECT_EQ(test.dialogs.textRequests().at(0).label, "Scene name:");
    EXPECT_EQ(test.dialogs.textRequests().at(0).initial, "");
    EXPECT_EQ(storedNames(), QStringList{"Morning Service"});
    // Joined, Zone B keeps its own code for the next split.
    EXPECT_EQ(storedDisplays("Morning Service"), "1 5 2 5");
    EXPECT_EQ(menuLines().at(2), "Morning Service [Ctrl+1] (checked)");

    // Cancelled, nothing is saved.
    item("SaveScene")->trigger();
    EXPECT_EQ(test.dialogs.textRequests().size(), 2);
    EXPECT_EQ(storedNames(), QStringList{"Morning Service"});
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// The file goes out with what the options dialog chose, and comes back in through Import.
TEST_F(ScenesMenuTest, ExportAndImportReachTheScenesThroughTheChosenFile) {
    saveScene("Lecture", {&sourceButton(D::ZoneA, S::PC1VGA)});
    saveScene("Film", {&sourceButton(D::Projector, S::PC2VGA)});
    // QTemporaryDir removes the folder, and the exported file in it, when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath("venue.json");

    // Cancelled in the options dialog, nothing is written.
    test.dialogs.chooseFile(path);
    // Only the file was chosen. With no modal handler set, the options dialog ends as cancelled:
    // one modal shown, no file written.
    item("ExportScenes")->trigger();
    EXPECT_EQ(test.dialogs.modalCount(), 1);
    EXPECT_FALSE(QFile::exists(path));

    test.dialogs.chooseFile(path);
    test.dialogs.onModal([](QDialog* dialog) {
        auto* options = qobject_cast<ExportScenesOptions*>(dialog);
        ASSERT_NE(options, nullptr);
        // The dialog is shown so the simulated mouse clicks land on visible widgets.
        options->show();
        auto* deviceState = options->findChild<QCheckBox*>("IncludeDeviceState");
        auto* serialPort = options->findChild<QCheckBox*>("IncludeSerialPort");
        ASSERT_NE(deviceState, nullptr);
        ASSERT_NE(serialPort, nullptr);
        EXPECT_EQ(deviceState->text(), "Include the stored device state");
        EXPECT_EQ(serialPort->text(), "Include the chosen serial port");
        EXPECT_FALSE(deviceState->isChecked());
        EXPECT_FALSE(serialPort->isChecked());
        // Only the device-state box is ticked. The serial-port box stays off, and the import below
        // shows both choices took effect.
        QTest::mouseClick(deviceState, Qt::LeftButton);
        QTest::mouseClick(options->findChild<QPushButton*>("ExportOK"), Qt::LeftButton);
    });
    item("ExportScenes")->trigger();
    ASSERT_TRUE(QFile::exists(path));
    // Two file requests: the first from the cancelled export, the second from this one.
    ASSERT_EQ(test.dialogs.fileRequests().size(), 2);
    const ScriptedDialogs::FileRequest& saving = test.dialogs.fileRequests().at(1);
    EXPECT_EQ(saving.title, "Export Scenes");
    EXPECT_EQ(saving.suggestedName, "scenes.json");
    EXPECT_EQ(saving.filter, "Scenes (*.json)");
    EXPECT_TRUE(saving.forSaving);

    // Deleting the rows and reloading the model empties it, so every name seen after the import
    // comes from the file alone.
    editSettings({"DELETE FROM Scenes"});
    panel->scenes().reload();
    // Clearing the dialogs makes the request and question counts below start from zero.
    test.dialogs.clear();
    test.dialogs.chooseFile(path);
    // The file holds a device state, so the import is expected to ask about it. The reply, No, is
    // set beforehand.
    test.dialogs.answerQuestion(Dialogs::Answer::No);
    item("ImportScenes")->trigger();

    ASSERT_EQ(test.dialogs.fileRequests().size(), 1);
    EXPECT_EQ(test.dialogs.fileRequests().at(0).title, "Import Scenes");
    EXPECT_EQ(test.dialogs.fileRequests().at(0).filter, "Scenes (*.json)");
    EXPECT_FALSE(test.dialogs.fileRequests().at(0).forSaving);
    EXPECT_EQ(storedNames(), (QStringList{"Lecture", "Film"}));
    EXPECT_EQ(storedDisplays("Film"), "1 2 1 5");
    // The device state went into the file and the serial port did not.
    ASSERT_EQ(test.dialogs.questions().size(), 1);
    EXPECT_TRUE(test.dialogs.questions().at(0).text.startsWith("The file holds a device state."));
    EXPECT_EQ(menuLines().mid(2, 2), (QStringList{"Lecture [Ctrl+1]", "Film [Ctrl+2] (checked)"}));
}

// No file is chosen for either dialog, so neither action opens the options dialog, asks a
// question, shows a message or changes the stored scenes.
TEST_F(ScenesMenuTest, ExportAndImportCancelledInTheFileDialogDoNothing) {
    saveScene("Lecture", {});
    item("ExportScenes")->trigger();
    item("ImportScenes")->trigger();
    EXPECT_EQ(test.dialogs.fileRequests().size(), 2);
    EXPECT_EQ(test.dialogs.modalCount(), 0);
    EXPECT_TRUE(test.dialogs.questions().isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    EXPECT_EQ(storedNames(), QStringList{"Lecture"});
}

} // namespace
