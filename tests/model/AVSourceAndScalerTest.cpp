/*
 * Tests the video panel's four AV source buttons and its scaler menu: each test starts the
 * fixture's panel, clears the captured line, acts on a control, then checks the commands sent, the
 * pressed buttons, the panel's properties, the IR panel and the stored Video row. A source push
 * sends its source command and then "V1555"; a scaler choice sends an R command and stores the
 * menu row. Start-time restore of a stored source, IR learning mode, a missing Video row and the
 * scaler's delay on the panel's clock are covered too.
 */
#include "ModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/ButtonControl.h"
#include "model/IRPanel.h"
#include "model/VideoPanel.h"

using namespace ModelReadout;

namespace {

// Column 4 is the AV source and column 6 the scaler, as the tests below read them with value(4)
// and value(6).
const QStringList kDefaultVideoRow = {"1", "5", "5", "5", "A1", "0", "0", "0", "0"};

qint64 ticksAt(qint64 milliseconds) {
    // Integer division truncates to whole ticks at 60 per second, so 517 ms gives 31020 / 1000 =
    // 31 and 516 ms gives 30.
    return milliseconds * 60 / 1000;
}

class AVSourceAndScalerTest : public ModelFixture {
protected:
    ButtonControl& avSource(int index) const { return panel->video().avSource(index); }
    ButtonControl& scaler() const { return panel->video().scaler(); }

    // Everything but the audio and port zone traffic, in line order.
    QList<QByteArray> videoSideCommands() const {
        QList<QByteArray> found;
        for (const QByteArray& command : test.line.commands) {
            // Commands starting with 'O' or 'P' are the audio and port zone traffic, so only the
            // video side is kept.
            if (!command.startsWith('O') && !command.startsWith('P'))
                found << command;
        }
        return found;
    }
};

TEST_F(AVSourceAndScalerTest, EachAVSourceButtonSendsItsSourceThenTheVideoCommandAndStoresIt) {
    struct Case {
        int index; // of the buttons captioned AV1 to AV4
        int number;
        const char* command;
    };
    // The buttons captioned AV2 and AV3 send each other's numbers.
    const Case cases[] = {
        {1, 2, "A3"},
        {2, 3, "A2"},
        {3, 4, "A4"},
        {0, 1, "A1"},
    };
    start();
    for (const Case& c : cases) {
        ButtonControl& pushed = avSource(c.index);
        SCOPED_TRACE(pushed.objectName().toStdString());
        // Every button is pressed first so the check below proves the push releases all the
        // others.
        for (int each = 0; each < 4; ++each)
            avSource(each).setValue(true);
        // Clearing here keeps the setup's commands out of the comparison.
        test.line.clear();

        pushed.push();

        EXPECT_EQ(test.line.commands, (QList<QByteArray>{c.command, "V1555"}));
        EXPECT_EQ(pressedAVSources(panel->video()), QStringList{pushed.objectName()});
        EXPECT_EQ(panel->properties().avSource, c.command);
        EXPECT_EQ(panel->ir().avSourceNumber(), c.number);
        EXPECT_EQ(rows("Video"),
                  (QList<QStringList>{{"1", "5", "5", "5", c.command, "0", "0", "0", "0"}}));
    }
}

TEST_F(AVSourceAndScalerTest, AStoredAVSourceIsRestoredOnTheButtonThatSendsIt) {
    struct Case {
        const char* stored;
        const char* pressedButton;
        QList<QByteArray> sent; // without audio and port zones
        const char* restored;
    };
    const Case cases[] = {
        {"A1", "AV1Source", {"M2", "V1555", "V1555", "V1555", "R1", "A1", "V1555", "V1555"}, "A1"},
        {"A2", "AV3Source", {"M2", "V1555", "V1555", "V1555", "R1", "A2", "V1555", "V1555"}, "A2"},
        {"A3", "AV2Source", {"M2", "V1555", "V1555", "V1555", "R1", "A3", "V1555", "V1555"}, "A3"},
        {"A4", "AV4Source", {"M2", "V1555", "V1555", "V1555", "R1", "A4", "V1555", "V1555"}, "A4"},
        // No button sends it: the default goes out and is stored in its place.
        {"A9", "AV1Source", {"M2", "V1555", "V1555", "V1555", "R1", "A1", "V1555", "V1555"}, "A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        startWithNewSettingsFile();
        // The stored value is written straight into the settings so the next start has to restore
        // it.
        editSettings({QStringLiteral("UPDATE Video SET AVSource = '%1'").arg(c.stored)});
        test.line.clear();

        start();

        // For "A9" the default "A1" is sent in its place, so the sent list matches the "A1" case.
        EXPECT_EQ(videoSideCommands(), c.sent);
        EXPECT_EQ(pressedAVSources(panel->video()), QStringList{c.pressedButton});
        EXPECT_EQ(panel->properties().avSource, c.restored);
        EXPECT_EQ(rows("Video").value(0).value(4), c.restored);
    }
}

TEST_F(AVSourceAndScalerTest, PushingThePressedAVSourceButtonSendsAndStoresItAgain) {
    start();
    ASSERT_TRUE(avSource(0).value());
    // The row is changed behind the panel's back; the push must still send "A1" and write it
    // again, returning the row to its default.
    editSettings({"UPDATE Video SET AVSource = 'A4'"});
    test.line.clear();

    avSource(0).push();

    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"A1", "V1555"}));
    EXPECT_EQ(pressedAVSources(panel->video()), QStringList{"AV1Source"});
    EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideoRow});
}

TEST_F(AVSourceAndScalerTest, InIRLearningModeAButtonOnlyNamesTheSourceAndShowsItPressed) {
    struct Case {
        int index;
        int number;
        bool pressedBefore;
        bool byClick; // the operator's click, else a push from code (a function key)
    };
    const Case cases[] = {
        {2, 3, false, true}, {0, 1, true, true},   {0, 1, true, true},
        {1, 2, true, false}, {3, 4, false, false},
    };
    start();
    panel->ir().setLearning(true);
    for (const Case& c : cases) {
        ButtonControl& named = avSource(c.index);
        SCOPED_TRACE(named.objectName().toStdString());
        named.setValue(c.pressedBefore);
        // The IR number and flag are reset each time so the check proves this button set them, not
        // an earlier case.
        panel->ir().setAVSourceNumber(0);
        panel->ir().setAVButtonPressed(false);
        test.line.clear();

        if (c.byClick)
            named.click();
        else
            named.push();

        EXPECT_TRUE(test.line.commands.isEmpty());
        EXPECT_EQ(panel->ir().avSourceNumber(), c.number);
        EXPECT_TRUE(panel->ir().avButtonPressed());
        // The operator sees the source just named, and only that one.
        EXPECT_EQ(pressedAVSources(panel->video()), QStringList{named.objectName()});
        // Learning mode leaves the stored source and the Video row at their defaults.
        EXPECT_EQ(panel->properties().avSource, "A1");
        EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideoRow});
    }
}

TEST_F(AVSourceAndScalerTest, EachScalerChoiceSendsItsResolutionAndEveryChoiceIsStored) {
    struct Case {
        int row;
        bool fromMenu; // the operator's choice in the drop-down menu, else a push from code
        QList<QByteArray> sent;
        const char* stored;
    };
    // Rows 4 and -1 lie outside the four menu entries: nothing is sent, yet the row number is
    // still stored as given.
    const Case cases[] = {
        {0, false, {"R1"}, "0"}, {1, false, {"R2"}, "1"}, {2, false, {"R3"}, "2"},
        {3, false, {"R4"}, "3"}, {4, false, {}, "4"},     {-1, false, {}, "-1"},
        {0, true, {"R1"}, "0"},  {1, true, {"R2"}, "1"},  {2, true, {"R3"}, "2"},
        {3, true, {"R4"}, "3"},
    };
    start();
    ASSERT_EQ(scaler().menuRows(),
              (QStringList{"800 x 600", "1024 x 768", "1280 x 1024", "1440 x 900"}));
    int actions = 0;
    QObject::connect(&scaler(), &ButtonControl::action, panel.get(), [&] { ++actions; });

    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 %2")
                         .arg(c.row)
                         .arg(c.fromMenu ? "from the menu" : "pushed")
                         .toStdString());
        // A 9 in the Scaler column proves that the value found afterwards was written by this
        // case.
        editSettings({"UPDATE Video SET Scaler = 9"});
        actions = 0;
        test.line.clear();

        if (c.fromMenu) {
            scaler().chooseMenuRow(c.row);
        } else {
            scaler().setMenuValue(c.row);
            scaler().push();
        }

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(rows("Video").value(0).value(6), c.stored);
        EXPECT_EQ(scaler().menuValue(), c.row);
        // The action signal fires once per choice, whether chosen from the menu or pushed.
        EXPECT_EQ(actions, 1);
        // After the handler has run the scaler button is released again.
        EXPECT_FALSE(scaler().value());
    }
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(AVSourceAndScalerTest, WithoutAVideoRowTheScalerStillSendsAndStoresNothing) {
    start();
    editSettings({"DELETE FROM Video"});
    test.line.clear();

    scaler().setMenuValue(2);
    scaler().push();

    // With no Video row the resolution command still goes out, and nothing is stored or reported.
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"R3"});
    EXPECT_TRUE(rows("Video").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(AVSourceAndScalerTest, ThePanelsScalerIsHeldDownOnThePanelsClockBeforeItsHandlerRuns) {
    start();
    // Advancing 5 ms puts the push in the middle of a tick, so truncation in ticksAt cannot count
    // a partial tick as a whole one.
    test.clock.advance(5); // mid-tick
    const qint64 pushedAt = test.clock.milliseconds();
    qint64 handlerAt = -1;
    int runs = 0;
    // The flag starts true so a handler that never runs, or sees the button still pressed, fails
    // the check below.
    bool pressedInHandler = true;
    QObject::connect(&scaler(), &ButtonControl::action, panel.get(), [&] {
        ++runs;
        pressedInHandler = scaler().value();
        handlerAt = test.clock.milliseconds();
    });
    test.line.clear();

    scaler().push();

    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(pressedInHandler);
    // At least 31 whole ticks must pass: a push at 5 ms is tick 0, so the handler must run at 517
    // ms or later.
    EXPECT_GE(ticksAt(handlerAt) - ticksAt(pushedAt), 31);
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"R1"});
}

} // namespace
