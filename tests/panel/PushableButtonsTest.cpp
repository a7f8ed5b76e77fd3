#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "model/ButtonControl.h"

#include <QEvent>
#include <QTest>

using namespace PanelReadout;

namespace {

qint64 ticksAt(qint64 milliseconds) {
    return milliseconds * 60 / 1000;
}

// A clock that only moves when waited on, and notes at every wait whether the watched button
// was shown pressed meanwhile.
class WatchingClock final : public Clock {
public:
    struct Wait {
        qint64 at;
        qint64 duration;
        bool pressed;
    };

    qint64 milliseconds() const override { return now; }
    void delay(std::chrono::milliseconds duration) override {
        waits.append({now, duration.count(), watched && watched->value()});
        now += duration.count();
    }

    qint64 now = 0;
    const BevelButton* watched = nullptr;
    QList<Wait> waits;
};

// Notes when the button was drawn, and whether it was drawn pressed.
class PaintWatcher final : public QObject {
public:
    struct Paint {
        qint64 at;
        bool pressed;
    };

    PaintWatcher(const WatchingClock& clock, const BevelButton& button)
        : mClock(clock), mButton(button) {}

    QList<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            paints.append({mClock.now, mButton.value()});
        return QObject::eventFilter(watched, event);
    }

private:
    const WatchingClock& mClock;
    const BevelButton& mButton;
};

// What the handler saw: how often it ran and the button's Value when it last ran.
struct HandlerRecord {
    int runs = 0;
    bool value = false;
};

void record(ButtonControl& control, HandlerRecord& seen) {
    QObject::connect(&control, &ButtonControl::action, &control, [&seen, &control] {
        ++seen.runs;
        seen.value = control.value();
    });
}

using PushableButtonsTest = FreshPanelFixture;

TEST_F(PushableButtonsTest,
       AMomentaryPushIsDrawnPressedHeldMoreThan30TicksThenReleasedForItsHandler) {
    // Where the clock stands when the push starts: on a tick, at the end of a tick, mid-tick.
    for (const qint64 start : {0, 16, 1007}) {
        SCOPED_TRACE(start);
        WatchingClock clock;
        clock.now = start;
        ButtonControl control(QStringLiteral("Scaler"), ButtonControl::Kind::Momentary, clock);
        BevelButton button(control);
        button.resize(150, 43);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        clock.watched = &button;
        PaintWatcher watcher(clock, button);
        button.installEventFilter(&watcher);
        qint64 handlerAt = -1;
        HandlerRecord seen;
        record(control, seen);
        QObject::connect(&control, &ButtonControl::action, &button, [&] { handlerAt = clock.now; });

        button.push();

        EXPECT_EQ(seen.runs, 1);
        EXPECT_FALSE(seen.value);
        EXPECT_FALSE(button.value());
        // Drawn pressed at once, before the first wait.
        ASSERT_FALSE(watcher.paints.isEmpty());
        EXPECT_TRUE(watcher.paints.first().pressed);
        EXPECT_EQ(watcher.paints.first().at, start);
        ASSERT_FALSE(clock.waits.isEmpty());
        for (const WatchingClock::Wait& wait : clock.waits)
            EXPECT_TRUE(wait.pressed) << "wait of " << wait.duration << " ms at " << wait.at;
        // More than 30 ticks counted from the drawing, and only a little over half a second.
        EXPECT_GE(ticksAt(handlerAt) - ticksAt(start), 31);
        EXPECT_LT(handlerAt - start, 600);
        if (start == 0) {
            qint64 waited = 0;
            for (const WatchingClock::Wait& wait : clock.waits)
                waited += wait.duration;
            EXPECT_GE(waited, 517);
        }
        button.removeEventFilter(&watcher);
    }
}

TEST_F(PushableButtonsTest, ThePanelsScalerIsHeldDownOnThePanelsClockBeforeItsHandlerRuns) {
    start();
    test.clock.advance(5); // mid-tick
    const qint64 pushedAt = test.clock.milliseconds();
    qint64 handlerAt = -1;
    HandlerRecord seen;
    record(panel->video().scaler(), seen);
    QObject::connect(&panel->video().scaler(), &ButtonControl::action, window.get(),
                     [&] { handlerAt = test.clock.milliseconds(); });
    test.line.clear();

    window->scalerButton->push();

    EXPECT_EQ(seen.runs, 1);
    EXPECT_FALSE(seen.value);
    EXPECT_GE(ticksAt(handlerAt) - ticksAt(pushedAt), 31);
    EXPECT_EQ(test.line.commands, commandList({"R1"}));
}

TEST_F(PushableButtonsTest, AMouseClickOnADisplayButtonDoesExactlyWhatItsPushDoes) {
    using Button = BevelButton* ControlPanelWindow::*;
    // The last one is already pressed: a click leaves a sticky button pressed and sends again.
    for (const Button member : {&ControlPanelWindow::zoneAPC2VGA, &ControlPanelWindow::monitorAVIn,
                                &ControlPanelWindow::projectorDark}) {
        startWithNewSettingsFile();
        SCOPED_TRACE((window.get()->*member)->objectName().toStdString());
        test.line.clear();
        (window.get()->*member)->push();
        const QByteArray pushedBytes = test.line.bytes;
        const QList<QByteArray> pushedCommands = test.line.commands;
        const QList<QStringList> pushedRow = rows("Video");
        const QStringList pushedButtons = pressedDisplayButtons(*window);
        const QStringList pushedAudio = selectedAudio(*window);

        startWithNewSettingsFile();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        test.line.clear();
        QTest::mouseClick(window.get()->*member, Qt::LeftButton);

        EXPECT_FALSE(test.line.bytes.isEmpty());
        EXPECT_EQ(test.line.bytes, pushedBytes);
        EXPECT_EQ(test.line.commands, pushedCommands);
        EXPECT_EQ(rows("Video"), pushedRow);
        EXPECT_EQ(pressedDisplayButtons(*window), pushedButtons);
        EXPECT_EQ(selectedAudio(*window), pushedAudio);
    }
}

} // namespace
