#include "PanelFixture.h"
#include "gui/BevelButton.h"
#include "gui/ClickableCanvas.h"
#include "gui/IRControlWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

const QString kAimRemote = QStringLiteral("Aim the device IR Remote at the IR learning eye.") +
                           QChar(13) + "Click OK when ready to teach the Kelvane." + QChar(13) +
                           "Then Press the button on the IR Remote Controller.";
const QString kPressRemote = "Press the button on the IR Remote Controller";
const QString kLearning = "Now learning the new command";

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

class IRLearningScreenTest : public PanelFixture {
protected:
    void SetUp() override {
        start();
        test.line.clear();
        test.dialogs.clear();
        test.dialogs.onMessage([this](const QString& text) {
            if (duringMessage)
                duringMessage(text);
        });
    }

    // The Setup menu's "Enter IR Learning Mode".
    void enterLearningMode() { panel->setupAction(2, QPoint()); }

    void pressKey(int index) {
        QTest::mouseClick(
            widget<ClickableCanvas>(QStringLiteral("IRControl/ControlButton%1").arg(index)),
            Qt::LeftButton);
    }

    // The learning timer's tick, as its period ends.
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(&panel->ir().learnTimer(), "timeout")); }

    std::function<void(const QString&)> duringMessage;
};

// The five seconds hold the thread: what the operator is to read during them must be on the
// screen when they begin, the message box just closed must not stay drawn over the panel, and
// what the operator clicks or types meanwhile must not run.
TEST_F(IRLearningScreenTest, TheWaitBeginsWithThePromptsOnScreenAndLetsNoInputThrough) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    enterLearningMode();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget<IRControlWindow>("IRControl")));
    pressKey(0);
    widget<BevelButton>("AV1Source")->click();
    QCoreApplication::processEvents();
    BevelButton* av2 = widget<BevelButton>("AV2Source");

    ScreenWatch screen(
        {widget<QLabel>("StatusContainer1/SysReady"), widget<QLabel>("StatusContainer1/SplitText")},
        window->canvas());
    duringMessage = [&](const QString& text) {
        if (text != kAimRemote)
            return;
        // Whatever was drawn before the box closed is hidden behind it.
        screen.clear();
        // The operator clicks AV2 and presses F1 as soon as the box has gone.
        const QPoint middle = av2->rect().center();
        QCoreApplication::postEvent(av2, new QMouseEvent(QEvent::MouseButtonPress, middle,
                                                         av2->mapToGlobal(middle), Qt::LeftButton,
                                                         Qt::LeftButton, {}));
        QCoreApplication::postEvent(av2, new QMouseEvent(QEvent::MouseButtonRelease, middle,
                                                         av2->mapToGlobal(middle), Qt::LeftButton,
                                                         Qt::NoButton, {}));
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
    QCoreApplication::removePostedEvents(av2);
    QCoreApplication::removePostedEvents(window.get());

    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I211"});
    ASSERT_TRUE(atWait.has_value());
    EXPECT_EQ(atWait->painted,
              (QMap<QString, QString>{{"SysReady", kPressRemote}, {"SplitText", kLearning}}));
    EXPECT_TRUE(atWait->wholeCanvasPainted);
    EXPECT_TRUE(atWait->input.isEmpty()) << atWait->input.size() << " input events handled";
    EXPECT_EQ(atWait->avSource, 1);
}

TEST_F(IRLearningScreenTest, EnteringLearningModeShowsThePanelWhateverBecameOfIt) {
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
