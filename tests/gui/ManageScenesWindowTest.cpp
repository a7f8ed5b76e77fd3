/*
 * Tests the Manage Scenes window opened from the Scenes menu: its list of saved scenes with
 * damaged ones marked and explained, which buttons are enabled for the selected row, the names
 * assistive tools read, and how move, rename, delete, save-over and recall change the stored
 * scenes, the list, the selection and the line. Through SceneFixture, the fixture saves three
 * scenes, damages the middle one, and opens the window. Its helpers reach the list and buttons by
 * object name and click rows through the list's viewport, as an operator would.
 */
#include "gui/ManageScenesWindow.h"

#include "Printing.h"
#include "SceneFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using D = VideoDisplay;
using S = VideoSource;

// The window's buttons, in the order it shows them.
const QStringList kButtons = {"RenameScene",     "MoveSceneUp", "MoveSceneDown", "DeleteScene",
                              "SaveCurrentOver", "RecallScene", "CloseScenes"};

// Each test starts with the window open and no row selected.
class ManageScenesWindowTest : public SceneFixture {
protected:
    // Three scenes, the middle one damaged, and the window opened from the Scenes menu.
    void SetUp() override {
        start();
        // Each scene records one source button selection, so each has a known display state to
        // recall or compare.
        saveScene("Lecture", {&sourceButton(D::ZoneA, S::PC1VGA)});
        saveScene("Concert", {&sourceButton(D::Monitor, S::AVIn)});
        saveScene("Film", {&sourceButton(D::Projector, S::PC2VGA)});
        // After this, the stored "Concert" holds a value the window reports as not a display code.
        damageScene("Concert");
        openWindow();
    }

    ManageScenesWindow* openWindow() {
        window->menuItem("ManageScenes")->trigger();
        auto* found = window->findChild<ManageScenesWindow*>();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(found, nullptr);
        return found;
    }

    QListWidget* list() const { return widget<QListWidget>("ManageScenesWindow/SceneList"); }
    QPushButton* button(const QString& name) const {
        return widget<QPushButton>("ManageScenesWindow/" + name);
    }
    QStringList listed() const {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    QString selected() const {
        const QListWidgetItem* item = list()->currentItem();
        // A list can have a current item that is not selected; that case reads as "(none)" too.
        return item && item->isSelected() ? item->text() : QStringLiteral("(none)");
    }
    // The operator's click on a row.
    void clickRow(int row) {
        QListWidgetItem* item = list()->item(row);
        ASSERT_NE(item, nullptr);
        // Rows are not widgets, so the click goes to the viewport at the centre of the row's
        // visual rectangle.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(item).center());
    }
    // The buttons that can be pressed now, by object name.
    QStringList usable() const {
        QStringList names;
        // Names are gathered in kButtons order, so the expected lists must follow that order.
        for (const QString& name : kButtons)
            if (button(name)->isEnabled())
                names << name;
        return names;
    }
};

TEST_F(ManageScenesWindowTest, ListsTheScenesAndTellsWhyADamagedOneIsDamaged) {
    ManageScenesWindow* manage = window->findChild<ManageScenesWindow*>();
    EXPECT_TRUE(manage->isVisible());
    EXPECT_EQ(manage->windowTitle(), "Manage Scenes");
    EXPECT_EQ(listed(), (QStringList{"Lecture", "Concert (damaged)", "Film"}));
    // Tooltip text for the damaged row, reused below in the note that appears when the row is
    // selected.
    const QString why = "Monitor holds \"9\", which is not a display code (1, 2, 3 or 5).";
    EXPECT_EQ(list()->item(1)->toolTip(), why);
    auto* note = widget<QLabel>("ManageScenesWindow/DamageNote");
    EXPECT_EQ(note->text(), "");
    clickRow(1);
    // The note fills in only while the damaged row is selected, and it clears again for a sound
    // row.
    EXPECT_EQ(note->text(), "\"Concert\" is damaged and cannot be recalled. " + why);
    clickRow(2);
    EXPECT_EQ(note->text(), "");

    // Asked again, the same window comes to the front.
    manage->hide();
    // Asking again for the hidden window returns the same instance rather than a second window.
    EXPECT_EQ(openWindow(), manage);
    EXPECT_TRUE(manage->isVisible());
    EXPECT_EQ(window->findChildren<ManageScenesWindow*>().size(), 1);
}

TEST_F(ManageScenesWindowTest, ButtonsAreUsableOnlyWhereTheyApply) {
    const QStringList always = {"CloseScenes"};
    EXPECT_EQ(selected(), "(none)");
    // With nothing selected, only Close applies.
    EXPECT_EQ(usable(), always);
    struct Case {
        int row;
        QStringList usable;
    };
    // The first row cannot move up, the last cannot move down, and the damaged row cannot be
    // recalled.
    const Case cases[] = {
        {0,
         {"RenameScene", "MoveSceneDown", "DeleteScene", "SaveCurrentOver", "RecallScene",
          "CloseScenes"}},
        // Damaged: everything but a recall.
        {1,
         {"RenameScene", "MoveSceneUp", "MoveSceneDown", "DeleteScene", "SaveCurrentOver",
          "CloseScenes"}},
        {2,
         {"RenameScene", "MoveSceneUp", "DeleteScene", "SaveCurrentOver", "RecallScene",
          "CloseScenes"}},
    };
    for (const Case& c : cases) {
        clickRow(c.row);
        EXPECT_EQ(usable(), c.usable) << "row " << c.row;
    }
}

TEST_F(ManageScenesWindowTest, EveryControlHasANameForAssistiveTools) {
    QStringList names;
    // Buttons come first in kButtons order, then the list and the note, matching the expected
    // names.
    for (const QString& name : kButtons + QStringList{"SceneList", "DamageNote"}) {
        QWidget* control = widget(QStringLiteral("ManageScenesWindow/") + name);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(spoken, nullptr) << name.toStdString();
        names << spoken->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"Rename the scene", "Move the scene up", "Move the scene down",
                                  "Delete the scene", "Save the current state over the scene",
                                  "Recall the scene", "Close Manage Scenes", "Scenes",
                                  "Why the scene is damaged"}));
}

TEST_F(ManageScenesWindowTest, MovingASceneStoresTheOrderAndTheSelectionFollowsIt) {
    // Clearing the line shows that reordering sends no commands.
    test.line.clear();
    clickRow(0);
    QTest::mouseClick(button("MoveSceneDown"), Qt::LeftButton);
    // Stored names carry no "(damaged)" suffix; only the listed text adds it.
    EXPECT_EQ(storedNames(), (QStringList{"Concert", "Lecture", "Film"}));
    EXPECT_EQ(listed(), (QStringList{"Concert (damaged)", "Lecture", "Film"}));
    EXPECT_EQ(selected(), "Lecture");

    QTest::mouseClick(button("MoveSceneDown"), Qt::LeftButton);
    EXPECT_EQ(storedNames(), (QStringList{"Concert", "Film", "Lecture"}));
    EXPECT_EQ(selected(), "Lecture");
    // Lecture is now last, so it cannot move further down.
    EXPECT_FALSE(button("MoveSceneDown")->isEnabled());

    // Row 1 now holds Film, so moving it up puts it first.
    clickRow(1);
    QTest::mouseClick(button("MoveSceneUp"), Qt::LeftButton);
    EXPECT_EQ(storedNames(), (QStringList{"Film", "Concert", "Lecture"}));
    EXPECT_EQ(listed(), (QStringList{"Film", "Concert (damaged)", "Lecture"}));
    EXPECT_EQ(selected(), "Film");
    EXPECT_FALSE(button("MoveSceneUp")->isEnabled());
    // The menu's shortcuts follow the order.
    EXPECT_EQ(window->menuItem("Scene1")->text(), "Film");
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(ManageScenesWindowTest, RenameAsksWithTheNameAndStoresTheAnswerTrimmed) {
    clickRow(2);
    // The answer is queued before the click. The stored name loses its leading and trailing spaces
    // but keeps the inner one.
    test.dialogs.answerText(QStringLiteral(" Evening Film  "));
    QTest::mouseClick(button("RenameScene"), Qt::LeftButton);
    ASSERT_EQ(test.dialogs.textRequests().size(), 1);
    EXPECT_EQ(test.dialogs.textRequests().at(0).title, "Rename Scene");
    EXPECT_EQ(test.dialogs.textRequests().at(0).label, "Scene name:");
    EXPECT_EQ(test.dialogs.textRequests().at(0).initial, "Film");
    EXPECT_EQ(storedNames(), (QStringList{"Lecture", "Concert", "Evening Film"}));
    EXPECT_EQ(listed(), (QStringList{"Lecture", "Concert (damaged)", "Evening Film"}));
    EXPECT_EQ(selected(), "Evening Film");

    // Cancelled, the name stays.
    QTest::mouseClick(button("RenameScene"), Qt::LeftButton);
    EXPECT_EQ(test.dialogs.textRequests().at(1).initial, "Evening Film");
    EXPECT_EQ(storedNames(), (QStringList{"Lecture", "Concert", "Evening Film"}));
}

TEST_F(ManageScenesWindowTest, DeleteAsksNamingTheSceneAndOnlyYesDeletes) {
    clickRow(1);
    // Both No and Cancel leave all three scenes stored.
    for (const Dialogs::Answer answer : {Dialogs::Answer::No, Dialogs::Answer::Cancel}) {
        test.dialogs.answerQuestion(answer);
        QTest::mouseClick(button("DeleteScene"), Qt::LeftButton);
        EXPECT_EQ(storedNames(), (QStringList{"Lecture", "Concert", "Film"}));
    }
    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    QTest::mouseClick(button("DeleteScene"), Qt::LeftButton);
    // Three questions in all: the two declined deletes and this one.
    ASSERT_EQ(test.dialogs.questions().size(), 3);
    EXPECT_EQ(test.dialogs.questions().at(2).title, "Delete Scene");
    EXPECT_EQ(test.dialogs.questions().at(2).text, "Delete the scene \"Concert\"?");
    EXPECT_EQ(test.dialogs.questions().at(2).defaultButton, Dialogs::Answer::No);
    EXPECT_EQ(storedNames(), (QStringList{"Lecture", "Film"}));
    EXPECT_EQ(listed(), (QStringList{"Lecture", "Film"}));
    // The scene that took its place is selected.
    EXPECT_EQ(selected(), "Film");
}

TEST_F(ManageScenesWindowTest, SaveCurrentOverAsksAndMendsADamagedScene) {
    clickRow(1);
    test.dialogs.answerQuestion(Dialogs::Answer::No);
    QTest::mouseClick(button("SaveCurrentOver"), Qt::LeftButton);
    // Declining leaves the damaged codes as they were.
    EXPECT_EQ(storedDisplays("Concert"), "9 5 1 5");

    test.dialogs.answerQuestion(Dialogs::Answer::Yes);
    QTest::mouseClick(button("SaveCurrentOver"), Qt::LeftButton);
    ASSERT_EQ(test.dialogs.questions().size(), 2);
    EXPECT_EQ(test.dialogs.questions().at(1).title, "Save Current Over Scene");
    EXPECT_EQ(test.dialogs.questions().at(1).text,
              "Replace the scene \"Concert\" with the panel's current state?");
    EXPECT_EQ(test.dialogs.questions().at(1).defaultButton, Dialogs::Answer::No);
    // The panel is where Film left it; joined, Zone B keeps its own code for the next split.
    EXPECT_EQ(storedDisplays("Concert"), "3 2 1 5");
    EXPECT_EQ(listed(), (QStringList{"Lecture", "Concert", "Film"}));
    EXPECT_EQ(selected(), "Concert");
    // Once mended, the scene can be recalled, and the note clears.
    EXPECT_TRUE(button("RecallScene")->isEnabled());
    EXPECT_EQ(widget<QLabel>("ManageScenesWindow/DamageNote")->text(), "");
}

TEST_F(ManageScenesWindowTest, RecallSendsTheSceneAndCloseHidesTheWindow) {
    clickRow(0);
    test.line.clear();
    QTest::mouseClick(button("RecallScene"), Qt::LeftButton);
    // Recalling Lecture sends these two commands in this order.
    EXPECT_EQ(test.line.commands, commandList({"V1211", "V1511"}));
    EXPECT_TRUE(panel->video().sourceButton(D::Projector, S::Dark).value());

    QTest::mouseClick(button("CloseScenes"), Qt::LeftButton);
    // Close only hides the window; it still exists as a child of the main window.
    EXPECT_FALSE(window->findChild<ManageScenesWindow*>()->isVisible());
}

} // namespace
