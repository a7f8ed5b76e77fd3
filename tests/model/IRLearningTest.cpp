#include "IRFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/ButtonControl.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

#include <functional>

using namespace ModelReadout;

namespace {

const QString kChooseKey = "Click on the IR button you want to learn";
const QString kChooseSource = "Click on the AV Source for button";
const QString kAimRemote = QStringLiteral("Aim the device IR Remote at the IR learning eye.") +
                           QChar(13) + "Click OK when ready to teach the Kelvane." + QChar(13) +
                           "Then Press the button on the IR Remote Controller.";
const QString kLearningMode = "IR Learning Mode - Click RESET to stop";
const QString kPressRemote = "Press the button on the IR Remote Controller";
const QString kLearning = "Now learning the new command";

// The Setup menu's row "Enter IR Learning Mode".
constexpr int kEnterLearningRow = 2;

class IRLearningTest : public IRFixture {
protected:
    // A message as the operator met it: what had gone to the device by then, and when.
    struct Shown {
        QString text;
        QList<QByteArray> sentBefore;
        qint64 at;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& shown, std::ostream* os) {
            *os << '"' << readable(shown.text.toUtf8()) << "\" at " << shown.at << " ms after";
            for (const QByteArray& command : shown.sentBefore)
                *os << ' ' << readable(command);
        }
    };
    // The status line at the moment a command went out.
    struct StatusAtWrite {
        QString sysReady;
        QString splitText;
        bool operator==(const StatusAtWrite&) const = default;
        friend void PrintTo(const StatusAtWrite& status, std::ostream* os) {
            *os << '"' << status.sysReady.toStdString() << "\" / \""
                << status.splitText.toStdString() << '"';
        }
    };

    void SetUp() override {
        start();
        test.line.clear();
        test.dialogs.clear();
        test.dialogs.onMessage([this](const QString& text) {
            shown << Shown{text, test.line.commands, test.clock.milliseconds()};
            if (duringMessage)
                duringMessage(text);
        });
        // "System ready" is hidden while a command is written; look at the whole status line
        // just then.
        session->setSysReadyVisibility([this](bool visible) {
            if (!visible)
                atWrite << StatusAtWrite{status().ready().text(), status().splitText().text()};
            status().ready().setVisible(visible);
        });
    }

    void enterLearningMode() { panel->setupAction(kEnterLearningRow, QPoint()); }
    // The operator's click on an A/V source button, AV1 to AV4 by caption.
    void clickAV(int number) { panel->video().avSource(number - 1).click(); }

    QStringList messages() const { return test.dialogs.messages(); }
    StatusLine& status() const { return panel->status(); }

    QList<Shown> shown;
    QList<StatusAtWrite> atWrite;
    std::function<void(const QString&)> duringMessage;
};

TEST_F(IRLearningTest, EnteringLearningModeHighlightsTheStatusLineAndAsksForAKey) {
    const qint64 start = test.clock.milliseconds();
    enterLearningMode();

    EXPECT_TRUE(ir().isLearning());
    EXPECT_EQ(shown, (QList<Shown>{{kChooseKey, {}, start}}));
    EXPECT_TRUE(status().isHighlighted());
    EXPECT_EQ(status().ready().text(), kLearningMode);
    EXPECT_EQ(status().splitText().text(), kChooseKey);
    EXPECT_TRUE(status().splitText().isVisible());
    EXPECT_EQ(showWanted, 1);
    EXPECT_TRUE(ir().isShown());
    EXPECT_FALSE(ir().learnTimer().isActive());
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(IRLearningTest, TheSplitLineTakesThePromptOnlyAfterTheOperatorClosedIt) {
    int seen = 0;
    duringMessage = [&](const QString&) {
        ++seen;
        EXPECT_EQ(status().ready().text(), kLearningMode);
        EXPECT_TRUE(status().isHighlighted());
        EXPECT_EQ(status().splitText().text(), "Split Mode Enabled");
        EXPECT_FALSE(status().splitText().isVisible());
    };

    enterLearningMode();

    ASSERT_EQ(messages(), QStringList{kChooseKey});
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(status().splitText().text(), kChooseKey);
}

TEST_F(IRLearningTest, OutsideLearningModeLearnIRDoesNothing) {
    ir().learnIR();

    EXPECT_EQ(showWanted, 0);
    EXPECT_FALSE(ir().isShown());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(status().isHighlighted());
    EXPECT_EQ(status().ready().text(), "System ready for commands");
}

TEST_F(IRLearningTest, UpThenAV1TeachesI211AndAsksForTheNextKeyAfterFiveSeconds) {
    enterLearningMode();

    ir().keyAction(0);
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource}));
    EXPECT_EQ(ir().learningKey(), 1);
    EXPECT_TRUE(ir().learnTimer().isActive());
    EXPECT_TRUE(test.line.commands.isEmpty());

    clickAV(1);
    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_TRUE(ir().avButtonPressed());
    EXPECT_EQ(ir().avSourceNumber(), 1);

    const qint64 stepStart = test.clock.milliseconds();
    const qsizetype delaysBefore = test.clock.delays().size();
    // The wait holds the thread: the prompts and the command must be out before it begins,
    // and drawn just then.
    struct AtWait {
        int drawn;
        QList<QByteArray> sent;
        QString sysReady;
        QString splitText;
    };
    std::optional<AtWait> atWait;
    test.clock.onDelay([&](qint64 ms) {
        if (ms == 5000)
            atWait = AtWait{drawNow, test.line.commands, status().ready().text(),
                            status().splitText().text()};
    });
    tick();
    test.clock.onDelay({});

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I211"});
    EXPECT_EQ(test.line.bytes, QByteArray("\x49\x32\x31\x31"));
    EXPECT_EQ(atWrite, (QList<StatusAtWrite>{{kPressRemote, kLearning}}));
    // The 10 ms gap before the command, then the five seconds the operator has to press the
    // remote's key.
    EXPECT_EQ(test.clock.delays().mid(delaysBefore), (QList<qint64>{10, 5000}));
    EXPECT_EQ(shown.mid(2), (QList<Shown>{
                                {kAimRemote, {}, stepStart},
                                {kChooseKey, {"I211"}, stepStart + 10 + 5000},
                            }));
    ASSERT_TRUE(atWait.has_value());
    EXPECT_EQ(atWait->drawn, 1);
    EXPECT_EQ(atWait->sent, QList<QByteArray>{"I211"});
    EXPECT_EQ(atWait->sysReady, kPressRemote);
    EXPECT_EQ(atWait->splitText, kLearning);
    EXPECT_EQ(drawNow, 1);
    EXPECT_FALSE(ir().avButtonPressed());
    EXPECT_FALSE(ir().learnTimer().isActive());
    EXPECT_TRUE(ir().isLearning());
    EXPECT_EQ(status().ready().text(), kLearningMode);
    EXPECT_EQ(status().splitText().text(), kChooseKey);
    EXPECT_TRUE(status().splitText().isVisible());
    EXPECT_TRUE(status().isHighlighted());

    // Back to waiting for a key: further ticks teach nothing.
    tick();
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I211"});
}

TEST_F(IRLearningTest, EachKeyAndSourceGiveTheirLearnCommandOneAfterAnother) {
    struct Case {
        int key;
        int av; // the button's caption, AV1 to AV4
        QByteArray sent;
    };
    // The source digit is the caption's number: AV3 sends "A2" but is source 3 here.
    const Case cases[] = {
        {11, 4, "I24C"}, {9, 2, "I22A"}, {2, 3, "I233"}, {10, 1, "I21B"}, {8, 3, "I239"},
    };
    enterLearningMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.constData());
        test.line.clear();
        test.dialogs.clear();

        ir().keyAction(c.key);
        clickAV(c.av);
        tick();

        EXPECT_EQ(test.line.commands, QList<QByteArray>{c.sent});
        EXPECT_EQ(messages(), (QStringList{kChooseSource, kAimRemote, kChooseKey}));
        EXPECT_EQ(ir().learningKey(), c.key + 1);
        EXPECT_FALSE(ir().learnTimer().isActive());
    }
}

TEST_F(IRLearningTest, ATickFromInsideTheStepsOwnMessageStartsNoSecondStep) {
    enterLearningMode();
    ir().keyAction(0);
    clickAV(1);
    // The operator takes a while to read the message: the timer comes due twice meanwhile.
    int nestedTicks = 0;
    duringMessage = [&](const QString& text) {
        if (text == kAimRemote && nestedTicks == 0) {
            ++nestedTicks;
            tick();
            tick();
        }
    };

    tick();

    EXPECT_EQ(nestedTicks, 1);
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I211"});
    EXPECT_EQ(messages().count(kAimRemote), 1);
    EXPECT_EQ(test.clock.delays().count(5000), 1);

    // The next source click is taught as usual.
    test.line.clear();
    ir().keyAction(1);
    clickAV(2);
    tick();
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I222"});
}

TEST_F(IRLearningTest, ASourceClickedBeforeTheKeyChangesNothingAndIsTaughtOnTheFirstTick) {
    enterLearningMode();
    ASSERT_EQ(ir().deviceRow(), 0);
    const auto storedVideo = rows("Video");

    clickAV(3);

    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_EQ(ir().avSourceNumber(), 3);
    EXPECT_TRUE(ir().avButtonPressed());
    EXPECT_EQ(panel->properties().avSource, "A1");
    EXPECT_EQ(rows("Video"), storedVideo);
    // Learning clicks do not move the Device menu either.
    EXPECT_EQ(ir().deviceRow(), 0);
    // The column shows the source named for learning, not the one the device is switched to.
    EXPECT_EQ(pressedAVSources(panel->video()), QStringList{"AV3Source"});
    EXPECT_FALSE(ir().learnTimer().isActive());

    ir().keyAction(4);
    ASSERT_TRUE(ir().learnTimer().isActive());
    tick();

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I235"});
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource, kAimRemote, kChooseKey}));
}

TEST_F(IRLearningTest, ChoosingAnotherKeyBeforeTheSourceReplacesIt) {
    enterLearningMode();

    ir().keyAction(2);
    ir().keyAction(6);

    EXPECT_EQ(ir().learningKey(), 7);
    EXPECT_TRUE(ir().learnTimer().isActive());
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource, kChooseSource}));
    EXPECT_TRUE(test.line.commands.isEmpty());
    clickAV(2);
    tick();
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I227"});
}

TEST_F(IRLearningTest, AfterLearningModeEndsSourceClicksSwitchSourcesAndTeachNothing) {
    enterLearningMode();
    ir().keyAction(3);
    // Reset ends learning mode; the timer it leaves running finds nothing to do.
    ir().setLearning(false);

    clickAV(2);
    tick();

    EXPECT_FALSE(ir().avButtonPressed());
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"A3", "V1555"}));
    EXPECT_EQ(ir().deviceRow(), 1);
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource}));
}

// Learning mode asks for the panel each time it asks for a key; a view builds a panel only when
// there is none, and a fresh one starts on the last source.
TEST_F(IRLearningTest, EachPromptForAKeyAsksForThePanelOnScreen) {
    enterLearningMode();
    ASSERT_EQ(showWanted, 1);
    ir().keyAction(5);
    clickAV(4);
    ir().closed();

    tick();

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I246"});
    EXPECT_EQ(showWanted, 2);
    EXPECT_TRUE(ir().isShown());
    EXPECT_EQ(ir().deviceRow(), 3);
    EXPECT_EQ(ir().learningKey(), 0);
}

TEST_F(IRLearningTest, EnterIRLearningModeThenResetEndsLearningAndSendsTheStoredStateAgain) {
    bool learningWhenPrompted = false;
    test.dialogs.onMessage([&](const QString&) { learningWhenPrompted = ir().isLearning(); });
    enterLearningMode();
    EXPECT_TRUE(learningWhenPrompted);
    EXPECT_EQ(messages(), QStringList{kChooseKey});
    EXPECT_TRUE(status().isHighlighted());
    EXPECT_EQ(status().ready().text(), kLearningMode);
    EXPECT_EQ(status().splitText().text(), kChooseKey);
    EXPECT_TRUE(ir().isShown());

    panel->resetButton().click();

    EXPECT_FALSE(ir().isLearning());
    EXPECT_FALSE(status().isHighlighted());
    EXPECT_EQ(status().ready().text(), "System ready for commands");
    EXPECT_EQ(status().splitText().text(), "Split Mode Enabled");
    EXPECT_FALSE(status().splitText().isVisible());
    EXPECT_FALSE(test.line.commands.isEmpty());
    EXPECT_EQ(test.line.commands.first(), "M2");

    // An A/V source click is an A/V source click again.
    test.line.clear();
    clickAV(3);
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"A2", "V1555"}));
    EXPECT_FALSE(ir().avButtonPressed());
}

} // namespace
