/*
 * Exercises QtDialogs, the Qt side of the program's Dialogs interface: messages, three-way
 * questions, popup menus, modal windows, text input and file choosers. Each call blocks in its own
 * event loop, so whenShown queues a zero-delay timer that finds the box or menu once it is up,
 * records what it shows and answers as the operator would. The call under test then returns, and
 * its result is compared together with the recorded titles, texts, buttons and filters.
 * Parameterised suites cover each way of answering a question and each menu entry.
 */
#include "platform/widgets/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Acts as the operator on the box or menu the next call shows, from inside its own event
// loop. The returned object scopes the pending action: once it is gone the action is dropped,
// so nothing can fire later inside another test.
template <class Shown> std::unique_ptr<QObject> whenShown(std::function<void(Shown*)> act) {
    // The timer uses this object as its context, so destroying the returned scope cancels the
    // timer if it has not yet fired.
    auto scope = std::make_unique<QObject>();
    // A zero delay fires on the first pass of the event loop that the blocking call starts, when
    // its box or menu is already showing.
    QTimer::singleShot(0, scope.get(), [act] {
        // Menus are popups, not modal widgets, so the popup is tried first and the modal widget
        // second.
        auto* shown = qobject_cast<Shown*>(QApplication::activePopupWidget());
        if (!shown)
            shown = qobject_cast<Shown*>(QApplication::activeModalWidget());
        // A fatal assertion here leaves only this lambda, reporting the failure without acting on
        // anything.
        ASSERT_NE(shown, nullptr) << "nothing was shown";
        act(shown);
    });
    return scope;
}

TEST(QtDialogsTest, MessageShowsCarriageReturnsAsLineBreaksAndReturnsAfterOk) {
    QtDialogs dialogs;
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    // Kept alive until the end of the test, so the pending action survives until the box appears.
    const auto answering = whenShown<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });

    // A lone carriage return and a CR LF pair must each turn into a single line break.
    dialogs.message(QStringLiteral("Input 3 has no signal.\rCheck the cable.\r\nThen retry."));

    EXPECT_EQ(text, QStringLiteral("Input 3 has no signal.\nCheck the cable.\nThen retry."));
    // The title is fixed by QtDialogs, not taken from the call.
    EXPECT_EQ(title, QStringLiteral("Tavrel"));
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// Each way the operator can leave the question box; the last three press no button of the box.
enum class Operator { ClickYes, ClickNo, ClickCancel, PressReturn, PressEscape, CloseWindow };

struct QuestionCase {
    const char* name;
    // The button the box should make its default; pressing Return then gives this answer.
    Dialogs::Answer defaultButton;
    Operator does;
    Dialogs::Answer expected;
};

// Test names in CTest read as the case, not as its bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

class QtDialogsQuestionTest : public testing::TestWithParam<QuestionCase> {};

TEST_P(QtDialogsQuestionTest, ReturnsWhatTheOperatorChose) {
    const QuestionCase& c = GetParam();
    QtDialogs dialogs;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    const auto answering = whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // Turns the default push button back into its standard button, so it can be compared with
        // the mapping below.
        defaultButton = box->standardButton(box->defaultButton());
        switch (c.does) {
        case Operator::ClickYes:
            box->button(QMessageBox::Yes)->click();
            break;
        case Operator::ClickNo:
            box->button(QMessageBox::No)->click();
            break;
        case Operator::ClickCancel:
            box->button(QMessageBox::Cancel)->click();
            break;
        case Operator::PressReturn:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Operator::PressEscape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Operator::CloseWindow:
            box->close();
            break;
        }
    });

    const Dialogs::Answer answer =
        dialogs.question(QStringLiteral("Save preset"),
                         QStringLiteral("Preset 4 has changed.\rSave it?"), c.defaultButton);

    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(title, QStringLiteral("Save preset"));
    EXPECT_EQ(text, QStringLiteral("Preset 4 has changed.\nSave it?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Each Answer maps onto the box's Yes, No or Cancel button; any value other than Yes or No
    // falls to Cancel.
    const QMessageBox::StandardButton expectedDefault =
        c.defaultButton == Dialogs::Answer::Yes  ? QMessageBox::Yes
        : c.defaultButton == Dialogs::Answer::No ? QMessageBox::No
                                                 : QMessageBox::Cancel;
    EXPECT_EQ(defaultButton, expectedDefault);
}

using Answer = Dialogs::Answer;
// In the click cases the default differs from the clicked button, so the answer cannot come from
// the default alone; Escape and closing the window give Cancel whatever the default is.
const QuestionCase questionCases[] = {
    {"ClickYes", Answer::No, Operator::ClickYes, Answer::Yes},
    {"ClickNo", Answer::Yes, Operator::ClickNo, Answer::No},
    {"ClickCancel", Answer::Yes, Operator::ClickCancel, Answer::Cancel},
    {"ReturnOnDefaultYes", Answer::Yes, Operator::PressReturn, Answer::Yes},
    {"ReturnOnDefaultNo", Answer::No, Operator::PressReturn, Answer::No},
    {"ReturnOnDefaultCancel", Answer::Cancel, Operator::PressReturn, Answer::Cancel},
    {"Escape", Answer::Yes, Operator::PressEscape, Answer::Cancel},
    {"Closed", Answer::No, Operator::CloseWindow, Answer::Cancel},
};

INSTANTIATE_TEST_SUITE_P(Choices, QtDialogsQuestionTest, testing::ValuesIn(questionCases),
                         [](const testing::TestParamInfo<QuestionCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

struct MenuCase {
    const char* name;
    int chosenRow; // -1: the operator presses Escape
    // The tag of the chosen entry, or nothing when the menu is dismissed.
    std::optional<int> expected;
};

// Test names in CTest read as the case, not as its bytes.
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class QtDialogsMenuTest : public testing::TestWithParam<MenuCase> {};

TEST_P(QtDialogsMenuTest, ReturnsTheTagOfTheChosenEntryWithTheCheckMarkShown) {
    // Each entry gives its text, whether it has a check mark, and the tag popupMenu returns; the
    // tags differ from the row numbers, so a row index cannot pass for a tag.
    const QList<Dialogs::MenuEntry> entries = {{QStringLiteral("Stage"), false, 10},
                                               {QStringLiteral("Foyer"), true, 20},
                                               {QStringLiteral("Bar"), false, 30}};
    const QPoint where(120, 80);
    QtDialogs dialogs;
    QStringList texts;
    QList<bool> checkMarks;
    QPoint shownAt;
    const auto answering = whenShown<QMenu>([&](QMenu* menu) {
        shownAt = menu->pos();
        for (const QAction* action : menu->actions()) {
            texts << action->text();
            // An entry counts as checked only if it is both checkable and checked.
            checkMarks << (action->isCheckable() && action->isChecked());
        }
        const int row = GetParam().chosenRow;
        // Return triggers the active action, so the row is made active first; with no row, Escape
        // dismisses the menu.
        if (row >= 0)
            menu->setActiveAction(menu->actions().at(row));
        QTest::keyClick(menu, row >= 0 ? Qt::Key_Return : Qt::Key_Escape);
    });

    const std::optional<int> chosen = dialogs.popupMenu(where, entries);

    EXPECT_EQ(chosen, GetParam().expected);
    EXPECT_EQ(texts, QStringList({"Stage", "Foyer", "Bar"}));
    EXPECT_EQ(checkMarks, QList<bool>({false, true, false}));
    // The menu's top left corner must be at the requested point.
    EXPECT_EQ(shownAt, where);
}

const MenuCase menuCases[] = {
    {"First", 0, 10},
    {"Checked", 1, 20},
    {"Last", 2, 30},
    {"Dismissed", -1, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Choices, QtDialogsMenuTest, testing::ValuesIn(menuCases),
                         [](const testing::TestParamInfo<MenuCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST(QtDialogsTest, EmptyMenuIsNotShown) {
    QtDialogs dialogs;
    bool shown = false;
    QObject scope;
    // The check is bound to a local object, so it is dropped when the test ends; if a popup did
    // appear, closing it lets the blocking call return.
    QTimer::singleShot(0, &scope, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });

    const std::optional<int> chosen = dialogs.popupMenu(QPoint(120, 80), {});
    // Lets the check above run here if the call returned without a menu of its own.
    QCoreApplication::processEvents();

    EXPECT_FALSE(shown);
    EXPECT_EQ(chosen, std::nullopt);
}

TEST(QtDialogsTest, ShowModalReturnsWhenTheWindowIsClosed) {
    QtDialogs dialogs;
    QDialog window;
    bool wasModal = false;
    const auto answering = whenShown<QDialog>([&](QDialog* shown) {
        // The window shown must be the one passed in, and it must be visible and modal while the
        // call waits.
        wasModal = shown == &window && shown->isVisible() && shown->isModal();
        // Accepting hides the dialog, which ends the modal call.
        shown->accept();
    });

    dialogs.showModal(&window);

    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(window.isVisible());
}

// The operator types over what the field offers; Escape gives nothing, not the offered text.
TEST(QtDialogsTest, AskTextReturnsWhatWasTypedOrNothingWhenCancelled) {
    // Runs once typing and confirming and once pressing Escape, each time with fresh dialogs and
    // captures.
    for (const bool typed : {true, false}) {
        QtDialogs dialogs;
        QString title;
        QString label;
        QString offered;
        const auto answering = whenShown<QInputDialog>([&](QInputDialog* input) {
            title = input->windowTitle();
            label = input->labelText();
            auto* field = input->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            offered = field->text();
            if (!typed) {
                QTest::keyClick(input, Qt::Key_Escape);
                return;
            }
            // Selecting the offered text first makes the typed text replace it rather than add to
            // it.
            field->selectAll();
            // The angle brackets must come back exactly as typed.
            QTest::keyClicks(field, QStringLiteral("Evening <Service>"));
            QTest::keyClick(field, Qt::Key_Return);
        });

        const std::optional<QString> answer = dialogs.askText(
            QStringLiteral("Rename Scene"), QStringLiteral("Scene name:"), QStringLiteral("Film"));

        EXPECT_EQ(answer, typed ? std::optional<QString>("Evening <Service>") : std::nullopt);
        EXPECT_EQ(title, "Rename Scene");
        EXPECT_EQ(label, "Scene name:");
        EXPECT_EQ(offered, "Film");
    }
}

// Qt's own file dialog on a platform without one of its own; a native one is asked the same.
TEST(QtDialogsTest, FileDialogsReturnTheChosenPathOrNothingWhenCancelled) {
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("venue.json"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        bool forSaving;
        bool chosen;
    };
    for (const Case c :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        // A file that is there would have the save dialog ask whether to replace it.
        const QString chosen = c.forSaving ? folder.filePath(QStringLiteral("new.json")) : existing;
        QtDialogs dialogs;
        QString title;
        QStringList filters;
        QString offered;
        const auto answering = whenShown<QFileDialog>([&](QFileDialog* files) {
            title = files->windowTitle();
            filters = files->nameFilters();
            // The first selected file is what the dialog offers before any choice; for saving,
            // this is the suggested name.
            offered = files->selectedFiles().value(0);
            if (!c.chosen) {
                files->reject();
                return;
            }
            // Selects the case's path, the existing file for opening and a new one for saving,
            // before confirming.
            files->selectFile(chosen);
            // What the dialog's own Save or Open button does.
            static_cast<QDialog*>(files)->accept();
        });

        // Saving passes a suggested name and the filter; opening passes the filter alone.
        const std::optional<QString> path =
            c.forSaving ? dialogs.chooseSaveFile(QStringLiteral("Export Scenes"),
                                                 QStringLiteral("scenes.json"),
                                                 QStringLiteral("Scenes (*.json)"))
                        : dialogs.chooseOpenFile(QStringLiteral("Import Scenes"),
                                                 QStringLiteral("Scenes (*.json)"));

        SCOPED_TRACE(c.forSaving ? "save" : "open");
        // Rejecting must give nothing, not an empty path.
        EXPECT_EQ(path, c.chosen ? std::optional<QString>(chosen) : std::nullopt);
        EXPECT_EQ(title, c.forSaving ? "Export Scenes" : "Import Scenes");
        EXPECT_EQ(filters, QStringList{"Scenes (*.json)"});
        if (c.forSaving) {
            // Only the file name is compared, because the folder the dialog starts in is not part
            // of the call.
            EXPECT_EQ(QFileInfo(offered).fileName(), "scenes.json");
        }
    }
}

} // namespace
