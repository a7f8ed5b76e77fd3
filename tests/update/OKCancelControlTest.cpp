/*
 * Tests OKCancelControl through a Pair. A Pair puts the control in a bare window, finds its two
 * buttons by object name and spies on both press signals. The tests cover the captions, default
 * button and geometry set when the pair opens, opening only once on first show, what each button
 * click raises, and Return, Enter and Escape reaching the pair.
 */
#include "gui/OKCancelControl.h"

#include "Printing.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Pair {
    QWidget window;
    // Members are built in declaration order, and each one after this uses control. The window
    // owns the control as its parent.
    OKCancelControl* control = new OKCancelControl(&window);
    QPushButton* left = control->findChild<QPushButton*>("LeftButton");
    QPushButton* right = control->findChild<QPushButton*>("RightButton");
    QSignalSpy cancels{control, &OKCancelControl::cancelPressed};
    QSignalSpy oks{control, &OKCancelControl::actionPressed};
};

TEST(OKCancelControlTest, TheOwnerChoosesTheCaptionsWhenThePairOpens) {
    Pair pair;
    QString captionDuringOpen = "unset";
    // The handler runs during open. At that point the right caption is still empty, and what the
    // handler sets is what the opened pair shows.
    QObject::connect(pair.control, &OKCancelControl::aboutToOpen, [&] {
        captionDuringOpen = pair.right->text();
        pair.control->setActionButtonText("Download");
    });
    // Disabled before opening, to show that open enables the action button again.
    pair.control->setActionButtonEnabled(false);

    pair.control->open();
    // Set between the two opens; the second open's handler writes Download again, so Later does
    // not last.
    pair.control->setActionButtonText("Later");
    pair.control->open();

    EXPECT_EQ(captionDuringOpen, "");
    EXPECT_EQ(pair.right->text(), "Download");
    EXPECT_EQ(pair.left->text(), "Cancel");
    EXPECT_TRUE(pair.control->isActionButtonEnabled());
    EXPECT_TRUE(pair.right->isDefault());
    EXPECT_FALSE(pair.left->isDefault());
    // The left button sits at x 20 and the right at x 112, which is 20 plus the 80 width plus a 12
    // gap.
    EXPECT_EQ(pair.left->geometry(), QRect(20, 14, 80, 20));
    EXPECT_EQ(pair.right->geometry(), QRect(112, 14, 80, 20));
}

TEST(OKCancelControlTest, ThePairOpensWhenFirstShownWithTheDefaultCaptions) {
    Pair pair;
    QSignalSpy opens(pair.control, &OKCancelControl::aboutToOpen);
    pair.window.show();
    // Hidden and shown again, yet the spy counts only one aboutToOpen, so only the first show
    // opens the pair.
    pair.window.hide();
    pair.window.show();
    EXPECT_EQ(opens.count(), 1);
    EXPECT_EQ(pair.right->text(), "OK");
    EXPECT_EQ(pair.left->text(), "Cancel");
}

TEST(OKCancelControlTest, EachButtonRaisesItsEventAndADisabledActionNone) {
    Pair pair;
    pair.control->open();

    QTest::mouseClick(pair.right, Qt::LeftButton);
    QTest::mouseClick(pair.left, Qt::LeftButton);
    EXPECT_EQ(pair.oks.count(), 1);
    EXPECT_EQ(pair.cancels.count(), 1);

    // With the action disabled, the right click adds no ok while the left click still adds a
    // cancel, giving 1 and 2.
    pair.control->setActionButtonEnabled(false);
    EXPECT_FALSE(pair.control->isActionButtonEnabled());
    QTest::mouseClick(pair.right, Qt::LeftButton);
    QTest::mouseClick(pair.left, Qt::LeftButton);
    EXPECT_EQ(pair.oks.count(), 1);
    EXPECT_EQ(pair.cancels.count(), 2);
}

TEST(OKCancelControlTest, ReturnPressesTheActionButtonAndEscapeTheCancelButton) {
    Pair pair;
    auto* other = new QPushButton("Skip", &pair.window);
    other->move(0, 60);
    pair.window.show();
    pair.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pair.window));
    // Wherever the focus is, the keys belong to the pair.
    other->setFocus();

    // Return and Enter each press the action button, giving 2, and Escape gives one cancel.
    QTest::keyClick(&pair.window, Qt::Key_Return);
    QTest::keyClick(&pair.window, Qt::Key_Enter);
    QTest::keyClick(&pair.window, Qt::Key_Escape);
    EXPECT_EQ(pair.oks.count(), 2);
    EXPECT_EQ(pair.cancels.count(), 1);

    pair.control->setActionButtonEnabled(false);
    // With the action disabled, Return presses nothing, so the count stays at 2.
    QTest::keyClick(&pair.window, Qt::Key_Return);
    EXPECT_EQ(pair.oks.count(), 2);
}

} // namespace
