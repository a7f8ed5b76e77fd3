#include "IRFixture.h"
#include "model/ButtonControl.h"
#include "model/VideoPanel.h"

namespace {

class IRPanelTest : public IRFixture {
protected:
    void SetUp() override {
        start();
        test.line.clear();
    }

    // The operator's click on an A/V source button, AV1 to AV4 by caption.
    void clickAV(int number) { panel->video().avSource(number - 1).click(); }
};

TEST_F(IRPanelTest, OpeningThePanelStartsOnTheLastSourceWithNoKeyChosen) {
    EXPECT_FALSE(ir().isShown());

    ir().opened();

    EXPECT_TRUE(ir().isShown());
    // Start-up pushed AV1, so the panel addresses source 1.
    EXPECT_EQ(ir().deviceRow(), 0);
    EXPECT_EQ(IRPanel::kDevices,
              (QStringList{"AV Source 1", "AV Source 2", "AV Source 3", "AV Source 4"}));
    EXPECT_EQ(ir().learnTimer().interval(), 250);
    EXPECT_FALSE(ir().learnTimer().isSingleShot());
    EXPECT_FALSE(ir().learnTimer().isActive());
    EXPECT_EQ(ir().learningKey(), 0);
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(IRPanelTest, AKeySendsThePlayCommandForTheChosenSourceAtOnce) {
    struct Case {
        int device; // Device row, -1 for none
        int key;
        QByteArray sent;
    };
    const Case cases[] = {
        {0, 0, "I111"}, {0, 11, "I11C"},  {-1, 0, "I101"}, {1, 2, QByteArray("\x49\x31\x32\x33")},
        {1, 7, "I128"}, {2, 9, "I13A"},   {3, 10, "I14B"}, {3, 11, "I14C"},
        {2, 8, "I139"}, {-1, 11, "I10C"},
    };
    ir().opened();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.device << ", key " << c.key);
        ir().setDeviceRow(c.device);
        test.line.clear();

        ir().keyAction(c.key);

        EXPECT_EQ(test.line.commands, QList<QByteArray>{c.sent});
    }
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(IRPanelTest, TheDeviceMenuStartsAtTheLastAVSourceClickedOrEmpty) {
    struct Case {
        int avSourceNum;
        int row;
        QString text;
    };
    const Case cases[] = {
        {0, -1, ""},           {1, 0, "AV Source 1"}, {2, 1, "AV Source 2"},
        {3, 2, "AV Source 3"}, {4, 3, "AV Source 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avSourceNum);
        if (ir().isShown())
            ir().closed();
        ir().setAVSourceNumber(c.avSourceNum);

        ir().opened();

        EXPECT_EQ(ir().deviceRow(), c.row);
        EXPECT_EQ(IRPanel::kDevices.value(ir().deviceRow()), c.text);
    }
}

TEST_F(IRPanelTest, WithNoSourceChosenUpSendsSourceZero) {
    // As before any A/V source button has run: no source in the Device menu.
    ir().setAVSourceNumber(0);
    ir().opened();
    ASSERT_EQ(ir().deviceRow(), -1);

    ir().keyAction(0);

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I101"});
    EXPECT_EQ(test.line.bytes, QByteArray("\x49\x31\x30\x31"));
}

TEST_F(IRPanelTest, AnAVSourceClickOnTheMainPanelSelectsThatSourceInTheDeviceMenu) {
    struct Case {
        int av; // the button's caption, AV1 to AV4
        int row;
        QList<QByteArray> sent;
    };
    // The buttons captioned AV2 and AV3 send each other's numbers, but the Device menu follows
    // the caption.
    const Case cases[] = {
        {3, 2, {"A2", "V1555"}},
        {2, 1, {"A3", "V1555"}},
        {4, 3, {"A4", "V1555"}},
        {1, 0, {"A1", "V1555"}},
    };
    ir().opened();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.av);
        test.line.clear();

        clickAV(c.av);

        EXPECT_EQ(ir().deviceRow(), c.row);
        EXPECT_EQ(IRPanel::kDevices.value(ir().deviceRow()),
                  QStringLiteral("AV Source %1").arg(c.av));
        EXPECT_EQ(test.line.commands, c.sent);
    }
    // Then a key plays the source the operator last chose on the main panel.
    test.line.clear();
    ir().keyAction(7);
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I118"});
}

TEST_F(IRPanelTest, AnAVSourceClickWithThePanelClosedOpensNothing) {
    clickAV(3);

    EXPECT_EQ(showWanted, 0);
    EXPECT_FALSE(ir().isShown());
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"A2", "V1555"}));
}

TEST_F(IRPanelTest, ClosingEndsThePanelAndOpeningAgainStartsAfresh) {
    ir().opened();
    ir().setLearning(true);
    ir().keyAction(4);
    ir().setLearning(false);
    ASSERT_EQ(ir().learningKey(), 5);
    ASSERT_TRUE(ir().learnTimer().isActive());
    clickAV(3);
    ASSERT_EQ(ir().deviceRow(), 2);

    ir().closed();

    EXPECT_FALSE(ir().isShown());
    // Closed, the panel no longer follows the main panel's source buttons.
    clickAV(2);
    EXPECT_EQ(ir().deviceRow(), 2);
    EXPECT_EQ(showWanted, 0);

    ir().opened();

    EXPECT_TRUE(ir().isShown());
    EXPECT_EQ(ir().learningKey(), 0);
    EXPECT_FALSE(ir().learnTimer().isActive());
    EXPECT_EQ(ir().deviceRow(), 1);
}

} // namespace
