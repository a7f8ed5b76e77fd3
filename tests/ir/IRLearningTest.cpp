#include "PanelFixture.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ClickableCanvas.h"
#include "gui/IRControlWindow.h"
#include "gui/StatusLineView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

const QString kChooseKey = "Click on the IR button you want to learn";
const QString kChooseSource = "Click on the AV Source for button";
const QString kAimRemote = QStringLiteral("Aim the device IR Remote at the IR learning eye.") +
                           QChar(13) + "Click OK when ready to teach the Kelvane." + QChar(13) +
                           "Then Press the button on the IR Remote Controller.";
const QString kLearningMode = "IR Learning Mode - Click RESET to stop";
const QString kPressRemote = "Press the button on the IR Remote Controller";
const QString kLearning = "Now learning the new command";

using Button = BevelButton* ControlPanelWindow::*;

// What reached the screen and what of the operator's input was handled: the text of each label
// as it was painted, the area of a window that was painted, and every input event delivered.
class ScreenWatch : public QObject {
public:
    explicit ScreenWatch(QList<QLabel*> labels, QWidget* canvas)
        : mLabels(std::move(labels)), mCanvas(canvas) {
        // Application-wide, so that no input event anywhere goes unseen.
        qApp->installEventFilter(this);
    }
    ~ScreenWatch() override { qApp->removeEventFilter(this); }

    void clear() {
        painted.clear();
        canvasPainted = QRegion();
        input.clear();
    }

    QMap<QString, QString> painted; // label's name: its text when it was last painted
    QRegion canvasPainted;
    QList<QEvent::Type> input;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched == mCanvas)
                canvasPainted += static_cast<QPaintEvent*>(event)->region();
            else if (auto* label = qobject_cast<QLabel*>(watched); mLabels.contains(label))
                painted[label->objectName()] = label->text();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            input << event->type();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QList<QLabel*> mLabels;
    QWidget* mCanvas;
};

class IRLearningTest : public PanelFixture {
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
        // The main window hides "System ready" while a command is written; look at the whole
        // status line just then.
        session->setSysReadyVisibility([this](bool visible) {
            StatusLineView& status = *window->statusLine;
            if (!visible)
                atWrite << StatusAtWrite{status.readyText->text(), status.splitText->text()};
            status.readyText->setVisible(visible);
        });
    }

    // What the Setup menu's "Enter IR Learning Mode" does.
    void enterLearningMode() {
        panel->ir().setLearning(true);
        panel->ir().learnIR();
    }

    IRControlWindow* irWindow() const { return window->openIRControl(); }

    void pressKey(int index) {
        ASSERT_NE(irWindow(), nullptr);
        QTest::mouseClick(irWindow()->keys[static_cast<size_t>(index)], Qt::LeftButton);
    }

    void click(Button button) { (window.get()->*button)->click(); }

    // The learning timer's tick, as its period ends.
    void tick() {
        ASSERT_NE(irWindow(), nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(irWindow()->learnTimer, "timeout"));
    }

    QStringList messages() const { return test.dialogs.messages(); }
    StatusLineView& status() const { return *window->statusLine; }

    QList<Shown> shown;
    QList<StatusAtWrite> atWrite;
    std::function<void(const QString&)> duringMessage;
};

TEST_F(IRLearningTest, EnteringLearningModeTurnsTheStatusLineYellowAndAsksForAKey) {
    const qint64 start = test.clock.milliseconds();
    enterLearningMode();

    EXPECT_EQ(shown, (QList<Shown>{{kChooseKey, {}, start}}));
    EXPECT_TRUE(status().backgroundOn());
    EXPECT_EQ(status().palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(status().readyText->text(), kLearningMode);
    EXPECT_EQ(status().splitText->text(), kChooseKey);
    EXPECT_TRUE(status().splitText->isVisibleTo(window.get()));
    ASSERT_NE(irWindow(), nullptr);
    EXPECT_FALSE(irWindow()->learnTimer->isActive());
    EXPECT_TRUE(test.line.commands.isEmpty());
}

TEST_F(IRLearningTest, TheSplitLineTakesThePromptOnlyAfterTheOperatorClosedIt) {
    duringMessage = [this](const QString&) {
        EXPECT_EQ(status().readyText->text(), kLearningMode);
        EXPECT_TRUE(status().backgroundOn());
        EXPECT_EQ(status().splitText->text(), "Split Mode Enabled");
        EXPECT_FALSE(status().splitText->isVisibleTo(window.get()));
    };

    enterLearningMode();

    ASSERT_EQ(messages(), QStringList{kChooseKey});
    EXPECT_EQ(status().splitText->text(), kChooseKey);
}

TEST_F(IRLearningTest, OutsideLearningModeLearnIRDoesNothing) {
    panel->ir().learnIR();

    EXPECT_EQ(irWindow(), nullptr);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(status().backgroundOn());
    EXPECT_EQ(status().readyText->text(), "System ready for commands");
}

TEST_F(IRLearningTest, UpThenAV1TeachesI211AndAsksForTheNextKeyAfterFiveSeconds) {
    enterLearningMode();

    pressKey(0);
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource}));
    EXPECT_EQ(irWindow()->model().learningKey(), 1);
    EXPECT_TRUE(irWindow()->learnTimer->isActive());
    EXPECT_TRUE(test.line.commands.isEmpty());

    click(&ControlPanelWindow::av1Source);
    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_TRUE(panel->ir().avButtonPressed());
    EXPECT_EQ(panel->ir().avSourceNumber(), 1);

    const qint64 stepStart = test.clock.milliseconds();
    const qsizetype delaysBefore = test.clock.delays().size();
    tick();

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
    EXPECT_FALSE(panel->ir().avButtonPressed());
    EXPECT_FALSE(irWindow()->learnTimer->isActive());
    EXPECT_TRUE(panel->ir().isLearning());
    EXPECT_EQ(status().readyText->text(), kLearningMode);
    EXPECT_EQ(status().splitText->text(), kChooseKey);
    EXPECT_TRUE(status().splitText->isVisibleTo(window.get()));
    EXPECT_TRUE(status().backgroundOn());

    // Back to waiting for a key: further ticks teach nothing.
    tick();
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I211"});
}

// The five seconds hold the thread: what the operator is to read during them must be on the
// screen when they begin, the message box just closed must not stay drawn over the panel, and
// what the operator clicks or types meanwhile must not run.
TEST_F(IRLearningTest, TheWaitBeginsWithThePromptsOnScreenAndLetsNoInputThrough) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    enterLearningMode();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(irWindow()));
    pressKey(0);
    click(&ControlPanelWindow::av1Source);
    QCoreApplication::processEvents();

    ScreenWatch screen({status().readyText, status().splitText}, window->canvas());
    duringMessage = [&](const QString& text) {
        if (text != kAimRemote)
            return;
        // Whatever was drawn before the box closed is hidden behind it.
        screen.clear();
        // The operator clicks AV2 and presses F1 as soon as the box has gone.
        const QPoint middle = window->av2Source->rect().center();
        QCoreApplication::postEvent(window->av2Source,
                                    new QMouseEvent(QEvent::MouseButtonPress, middle,
                                                    window->av2Source->mapToGlobal(middle),
                                                    Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(window->av2Source,
                                    new QMouseEvent(QEvent::MouseButtonRelease, middle,
                                                    window->av2Source->mapToGlobal(middle),
                                                    Qt::LeftButton, Qt::NoButton, {}));
        QCoreApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, {}));
    };
    struct AtWait {
        QMap<QString, QString> painted;
        bool wholeCanvasPainted = false;
        QList<QEvent::Type> input;
        int avSource = 0;
    };
    std::optional<AtWait> atWait;
    test.clock.onDelay([&](qint64 ms) {
        if (ms == 5000)
            atWait = AtWait{screen.painted, screen.canvasPainted.contains(window->canvas()->rect()),
                            screen.input, panel->ir().avSourceNumber()};
    });

    tick();
    test.clock.onDelay({});
    QCoreApplication::removePostedEvents(window->av2Source);
    QCoreApplication::removePostedEvents(window.get());

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I211"});
    ASSERT_TRUE(atWait.has_value());
    EXPECT_EQ(atWait->painted,
              (QMap<QString, QString>{{"SysReady", kPressRemote}, {"SplitText", kLearning}}));
    EXPECT_TRUE(atWait->wholeCanvasPainted);
    EXPECT_TRUE(atWait->input.isEmpty()) << atWait->input.size() << " input events handled";
    EXPECT_EQ(atWait->avSource, 1);
}

TEST_F(IRLearningTest, EachKeyAndSourceGiveTheirLearnCommandOneAfterAnother) {
    struct Case {
        int key;
        Button source;
        QByteArray sent;
    };
    // The source digit is the caption's number: AV3 sends "A2" but is source 3 here.
    const Case cases[] = {
        {11, &ControlPanelWindow::av4Source, "I24C"}, {9, &ControlPanelWindow::av2Source, "I22A"},
        {2, &ControlPanelWindow::av3Source, "I233"},  {10, &ControlPanelWindow::av1Source, "I21B"},
        {8, &ControlPanelWindow::av3Source, "I239"},
    };
    enterLearningMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.constData());
        test.line.clear();
        test.dialogs.clear();

        pressKey(c.key);
        click(c.source);
        tick();

        EXPECT_EQ(test.line.commands, QList<QByteArray>{c.sent});
        EXPECT_EQ(messages(), (QStringList{kChooseSource, kAimRemote, kChooseKey}));
        EXPECT_EQ(irWindow()->model().learningKey(), c.key + 1);
        EXPECT_FALSE(irWindow()->learnTimer->isActive());
    }
}

TEST_F(IRLearningTest, ATickFromInsideTheStepsOwnMessageStartsNoSecondStep) {
    enterLearningMode();
    pressKey(0);
    click(&ControlPanelWindow::av1Source);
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
    pressKey(1);
    click(&ControlPanelWindow::av2Source);
    tick();
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I222"});
}

TEST_F(IRLearningTest, ASourceClickedBeforeTheKeyChangesNothingAndIsTaughtOnTheFirstTick) {
    enterLearningMode();
    ASSERT_EQ(irWindow()->deviceMenu->currentIndex(), 0);
    const auto storedVideo = rows("Video");

    click(&ControlPanelWindow::av3Source);

    EXPECT_TRUE(test.line.commands.isEmpty());
    EXPECT_EQ(panel->ir().avSourceNumber(), 3);
    EXPECT_TRUE(panel->ir().avButtonPressed());
    EXPECT_EQ(panel->properties().avSource, "A1");
    EXPECT_EQ(rows("Video"), storedVideo);
    // Learning clicks do not move the pop-up either.
    EXPECT_EQ(irWindow()->deviceMenu->currentIndex(), 0);
    // The face shows the source named for learning, not the one the device is switched to.
    EXPECT_TRUE(window->av3Source->value());
    EXPECT_FALSE(window->av1Source->value());
    EXPECT_FALSE(irWindow()->learnTimer->isActive());

    pressKey(4);
    ASSERT_TRUE(irWindow()->learnTimer->isActive());
    tick();

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I235"});
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource, kAimRemote, kChooseKey}));
}

TEST_F(IRLearningTest, ChoosingAnotherKeyBeforeTheSourceReplacesIt) {
    enterLearningMode();

    pressKey(2);
    pressKey(6);

    EXPECT_EQ(irWindow()->model().learningKey(), 7);
    EXPECT_TRUE(irWindow()->learnTimer->isActive());
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource, kChooseSource}));
    EXPECT_TRUE(test.line.commands.isEmpty());
    click(&ControlPanelWindow::av2Source);
    tick();
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I227"});
}

TEST_F(IRLearningTest, AfterLearningModeEndsSourceClicksSwitchSourcesAndTeachNothing) {
    enterLearningMode();
    pressKey(3);
    // Reset ends learning mode; the timer it leaves running finds nothing to do.
    panel->ir().setLearning(false);

    click(&ControlPanelWindow::av2Source);
    tick();

    EXPECT_FALSE(panel->ir().avButtonPressed());
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"A3", "V1555"}));
    EXPECT_EQ(irWindow()->deviceMenu->currentIndex(), 1);
    EXPECT_EQ(messages(), (QStringList{kChooseKey, kChooseSource}));
}

TEST_F(IRLearningTest, EnteringLearningModeShowsThePanelWhateverBecameOfIt) {
    struct Case {
        const char* name;
        std::function<void(ControlPanelWindow&)> before;
        bool samePanel;
    };
    const Case cases[] = {
        {"never opened", [](ControlPanelWindow&) {}, false},
        {"closed", [](ControlPanelWindow& w) { w.irControl()->close(); }, false},
        {"hidden", [](ControlPanelWindow& w) { w.irControl()->hide(); }, true},
        {"showing", [](ControlPanelWindow& w) { w.irControl(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Small enough for the panel to fit beside it on the test screen.
        window->setGeometry(64, 48, 200, 150);
        c.before(*window);
        const IRControlWindow* before = window->openIRControl();

        enterLearningMode();

        IRControlWindow* ir = window->openIRControl();
        ASSERT_NE(ir, nullptr);
        EXPECT_EQ(ir == before, c.samePanel);
        EXPECT_TRUE(ir->isVisible());
        EXPECT_TRUE(panel->ir().isShown());
        const QRect main = window->frameGeometry();
        EXPECT_EQ(ir->frameGeometry().topLeft(), QPoint(main.x() + main.width() + 10, main.y()));
    }
}

} // namespace
