#include "gui/BevelButton.h"

#include "FreshPanelFixture.h"
#include "Printing.h"
#include "gui/ChoiceButton.h"
#include "model/ButtonControl.h"

#include <QEvent>
#include <QMenu>
#include <QTest>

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
    QDateTime utcNow() const override { return {}; }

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

// The buttons of the four display columns, Zone A to projector.
const char* const kDisplayButtons[] = {
    "ZoneADark",     "ZoneAPC1VGA",     "ZoneAPC2VGA",     "ZoneAAVIn",
    "ZoneBDark",     "ZoneBPC1VGA",     "ZoneBPC2VGA",     "ZoneBAVIn",
    "MonitorDark",   "MonitorPC1VGA",   "MonitorPC2VGA",   "MonitorAVIn",
    "ProjectorDark", "ProjectorPC1VGA", "ProjectorPC2VGA", "ProjectorAVIn",
};

class BevelButtonTest : public FreshPanelFixture {
protected:
    // The pressed buttons of the display columns, as drawn.
    QStringList pressedDisplayButtons() const {
        QStringList names;
        for (const char* name : kDisplayButtons) {
            if (widget<BevelButton>(name)->isChecked())
                names << name;
        }
        return names;
    }
    // The selected button of each audio selector, AMP to Zone B, as drawn.
    QStringList selectedAudio() const {
        QStringList names;
        for (const char* selector : {"AmpAudio", "PCAudio", "ZoneAAudio", "ZoneBAudio"}) {
            QStringList selected;
            for (const char* choice : {"PC1", "PC2", "AV", "Mute"}) {
                if (widget<ChoiceButton>(QStringLiteral("%1/%2").arg(selector, choice))
                        ->isChecked())
                    selected << choice;
            }
            names << selected.join('+');
        }
        return names;
    }
};

TEST_F(BevelButtonTest, AMomentaryPushIsDrawnPressedHeldMoreThan30TicksThenReleasedForItsHandler) {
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

TEST_F(BevelButtonTest, AMouseClickOnADisplayButtonDoesExactlyWhatItsPushDoes) {
    // The last one is already pressed: a click leaves a sticky button pressed and sends again.
    for (const char* name : {"ZoneAPC2VGA", "MonitorAVIn", "ProjectorDark"}) {
        startWithNewSettingsFile();
        SCOPED_TRACE(name);
        test.line.clear();
        widget<BevelButton>(name)->push();
        const QByteArray pushedBytes = test.line.bytes;
        const QList<QByteArray> pushedCommands = test.line.commands;
        const QList<QStringList> pushedRow = rows("Video");
        const QStringList pushedButtons = pressedDisplayButtons();
        const QStringList pushedAudio = selectedAudio();

        startWithNewSettingsFile();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        test.line.clear();
        QTest::mouseClick(widget<BevelButton>(name), Qt::LeftButton);

        EXPECT_FALSE(test.line.bytes.isEmpty());
        EXPECT_EQ(test.line.bytes, pushedBytes);
        EXPECT_EQ(test.line.commands, pushedCommands);
        EXPECT_EQ(rows("Video"), pushedRow);
        EXPECT_EQ(pressedDisplayButtons(), pushedButtons);
        EXPECT_EQ(selectedAudio(), pushedAudio);
    }
}

// The scaler's drop-down menu lists the resolutions; a row chosen in it is the operator's choice.
TEST_F(BevelButtonTest, ARowChosenInTheScalersMenuSendsAndStoresThatRow) {
    struct Case {
        int row;
        QList<QByteArray> sent;
        const char* stored;
    };
    const Case cases[] = {{0, {"R1"}, "0"}, {1, {"R2"}, "1"}, {2, {"R3"}, "2"}, {3, {"R4"}, "3"}};
    start();
    auto* scaler = widget<BevelButton>("Scaler");
    ASSERT_NE(scaler, nullptr);
    QMenu* menu = scaler->menu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    ASSERT_EQ(texts, (QStringList{"800 x 600", "1024 x 768", "1280 x 1024", "1440 x 900"}));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        editSettings({"UPDATE Video SET Scaler = 9"});
        test.line.clear();

        menu->actions().at(c.row)->trigger();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(rows("Video").value(0).value(6), c.stored);
        EXPECT_EQ(scaler->menuValue(), c.row);
        EXPECT_FALSE(scaler->isChecked());
    }
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
