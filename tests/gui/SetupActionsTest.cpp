/*
 * Checks the Setup tool button on screen. Its drop-down holds three rows in a fixed order. The
 * port row pops a menu of the two configured ports at the button's top-left corner, in global
 * coordinates. The reset row asks a question titled "Reset Database", and answered No it sends
 * nothing to the line.
 */
#include "PanelFixture.h"
#include "Printing.h"

#include <QMenu>
#include <QToolButton>

namespace {

// The Setup button's drop-down menu on screen; what its rows do is the model's.
using SetupActionsTest = PanelFixture;

TEST_F(SetupActionsTest, TheSetupButtonDropsDownItsRowsAndThePortMenuPopsUpAtTheButton) {
    // Set before start(), so these two ports are the ones the port menu offers.
    test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
    start();
    const auto* setup = widget<QToolButton>("Setup");
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(setup->menu(), nullptr);
    QStringList texts;
    for (const QAction* row : setup->menu()->actions())
        texts << row->text();
    EXPECT_EQ(texts,
              (QStringList{"Change Serial Port", "Reset Database", "Enter IR Learning Mode"}));
    test.line.clear();

    // nullopt dismisses the pop-up menu without choosing a port.
    test.dialogs.chooseFromMenu(std::nullopt);
    setup->menu()->actions().at(0)->trigger();
    ASSERT_EQ(test.dialogs.menus().size(), 1);
    EXPECT_EQ(test.dialogs.menus().first().position, setup->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(test.dialogs.menus().first().entries.size(), 2);

    test.dialogs.answerQuestion(Dialogs::Answer::No);
    setup->menu()->actions().at(1)->trigger();
    ASSERT_EQ(test.dialogs.questions().size(), 1);
    EXPECT_EQ(test.dialogs.questions().first().title, "Reset Database");
    EXPECT_TRUE(test.line.commands.isEmpty());
}

} // namespace
