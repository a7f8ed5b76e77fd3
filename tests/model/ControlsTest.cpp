/*
 * Tests ButtonControl and ChoiceControl on their own, timed by a ManualClock. record() hooks a
 * lambda to a control's action signal, so each test counts handler runs and captures value() as
 * the handler saw it. That shows whether the value changed before the handler ran. The cases cover
 * push against click for each button kind, how long a momentary push holds, menu rows, setValue
 * running no handler, and a group keeping one choice selected.
 */
#include "ManualClock.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ChoiceGroup.h"

#include <gtest/gtest.h>

namespace {

// What the handler saw: how often it ran and the control's value when it last ran.
struct HandlerRecord {
    int runs = 0;
    bool value = false;
};

template <typename Control> void record(Control& control, HandlerRecord& seen) {
    // Connecting with control as context ends the connection with control; seen must live at least
    // as long.
    QObject::connect(&control, &Control::action, &control, [&seen, &control] {
        ++seen.runs;
        seen.value = control.value();
    });
}

using Kind = ButtonControl::Kind;

TEST(ControlsTest, APushOrAClickChangesTheValueAsAClickOfItsKindWouldThenRunsTheHandlerOnce) {
    struct Case {
        Kind kind;
        bool before;
        bool after;
    };
    // Momentary always ends released, Toggle flips, and Sticky ends pressed whatever it was
    // before.
    const Case cases[] = {
        {Kind::Momentary, false, false}, {Kind::Momentary, true, false},
        {Kind::Toggle, false, true},     {Kind::Toggle, true, false},
        {Kind::Sticky, false, true},     {Kind::Sticky, true, true},
    };
    for (const Case& c : cases) {
        // Each case runs once pushed and once clicked, because both must end in the same value and
        // run the handler once.
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", pressed "
                                            << c.before << (byClick ? ", clicked" : ", pushed"));
            ManualClock clock;
            ButtonControl button(QStringLiteral("button"), c.kind, clock);
            button.setValue(c.before);
            HandlerRecord seen;
            record(button, seen);

            byClick ? button.click() : button.push();

            EXPECT_EQ(seen.runs, 1);
            EXPECT_EQ(seen.value, c.after);
            EXPECT_EQ(button.value(), c.after);
        }
    }
}

TEST(ControlsTest, AMomentaryPushHoldsTheButtonDownForMoreThan30TicksOnTheClock) {
    ManualClock clock;
    // Starting 5 ms in makes the check below measure ticks from the push, not from the clock's
    // zero.
    clock.advance(5); // mid-tick
    ButtonControl button(QStringLiteral("Scaler"), Kind::Momentary, clock);
    QList<bool> drawn;
    QObject::connect(&button, &ButtonControl::drawNow, &button, [&] { drawn << button.value(); });
    qint64 handlerAt = -1;
    QObject::connect(&button, &ButtonControl::action, &button,
                     [&] { handlerAt = clock.milliseconds(); });

    button.push();

    EXPECT_EQ(drawn, QList<bool>{true}) << "drawn pressed once, before the wait";
    // Integer conversion of milliseconds to 60 ticks per second. The start's tick, 5 * 60 / 1000,
    // is 0, so a handler at 525 ms gives 31500 / 1000 = 31 and passes.
    EXPECT_GE(handlerAt * 60 / 1000 - 5 * 60 / 1000, 31);
    EXPECT_FALSE(button.value());
    // A click is released at once: the operator held it as long as they liked.
    const qint64 before = clock.milliseconds();
    button.click();
    // The clock has not moved, so click waited for nothing.
    EXPECT_EQ(clock.milliseconds(), before);
}

TEST(ControlsTest, AMenuChoiceKeepsTheRowAndRunsTheHandlerWithoutChangingThePressedState) {
    ManualClock clock;
    ButtonControl scaler(QStringLiteral("Scaler"), Kind::Momentary, clock);
    scaler.addMenuRow(QStringLiteral("800 x 600"));
    scaler.addMenuRow(QStringLiteral("1024 x 768"));
    QList<int> rowsSeen;
    QObject::connect(&scaler, &ButtonControl::action, &scaler,
                     [&] { rowsSeen << scaler.menuValue(); });

    scaler.setMenuValue(0);
    // setMenuValue from code runs no handler, so the one entry comes from chooseMenuRow, and the
    // handler already reads row 1.
    scaler.chooseMenuRow(1);

    EXPECT_EQ(rowsSeen, QList<int>{1});
    EXPECT_EQ(scaler.menuRows(), (QStringList{"800 x 600", "1024 x 768"}));
    EXPECT_FALSE(scaler.value());
}

TEST(ControlsTest, SettingAValueFromCodeRunsNoHandler) {
    ManualClock clock;
    for (const Kind kind : {Kind::Momentary, Kind::Toggle, Kind::Sticky}) {
        ButtonControl button(QStringLiteral("button"), kind, clock);
        HandlerRecord seen;
        record(button, seen);
        // The sequence ends on true, and repeated values must also run nothing.
        for (const bool value : {true, true, false, false, true})
            button.setValue(value);
        button.setVisible(false);
        button.setEnabled(false);
        // Hiding and disabling keep the value.
        EXPECT_TRUE(button.value());
        EXPECT_EQ(seen.runs, 0);
    }

    ChoiceGroup group;
    ChoiceControl first(QStringLiteral("first"), group);
    ChoiceControl second(QStringLiteral("second"), group);
    HandlerRecord firstSeen;
    HandlerRecord secondSeen;
    record(first, firstSeen);
    record(second, secondSeen);
    // Selecting first after second clears second, so the group holds at most one selection.
    for (ChoiceControl* selected : {&first, &second, &second, &first})
        selected->setValue(true);
    EXPECT_FALSE(second.value());
    first.setValue(false);
    EXPECT_FALSE(first.value()) << "a group may be left without a selection";
    EXPECT_EQ(firstSeen.runs, 0);
    EXPECT_EQ(secondSeen.runs, 0);
}

TEST(ControlsTest, AChoicePushSelectsItOnlyAndRunsItsHandlerAlsoWhenAlreadySelected) {
    ChoiceGroup group;
    ChoiceControl first(QStringLiteral("first"), group);
    ChoiceControl second(QStringLiteral("second"), group);
    HandlerRecord firstSeen;
    HandlerRecord secondSeen;
    record(first, firstSeen);
    record(second, secondSeen);
    first.setValue(true);

    // Pushing the already selected choice still runs its handler once.
    first.push();

    EXPECT_TRUE(first.value());
    EXPECT_FALSE(second.value());
    EXPECT_EQ(firstSeen.runs, 1);
    EXPECT_TRUE(firstSeen.value);
    EXPECT_EQ(secondSeen.runs, 0);

    second.push();

    EXPECT_FALSE(first.value());
    EXPECT_TRUE(second.value());
    EXPECT_EQ(firstSeen.runs, 1);
    EXPECT_EQ(secondSeen.runs, 1);
    EXPECT_TRUE(secondSeen.value);
}

TEST(ControlsTest, OnlyTheOperatorsClickPressesAChoiceBeforeSelectingIt) {
    ChoiceGroup group;
    ChoiceControl choice(QStringLiteral("choice"), group);
    QStringList seen;
    QObject::connect(&choice, &ChoiceControl::pressed, &choice, [&] { seen << "pressed"; });
    QObject::connect(&choice, &ChoiceControl::action, &choice,
                     [&] { seen << (choice.value() ? "action, selected" : "action"); });

    choice.push();
    choice.click();

    // push emits no pressed; click emits pressed before action, and both handlers already see the
    // choice selected.
    EXPECT_EQ(seen, (QStringList{"action, selected", "pressed", "action, selected"}));
}

} // namespace
