/*
 * Checks that each call to panel->functionKeysDown reads the keys the test keyboard holds and
 * presses the matching panel buttons, recording the commands that reach the line. Held keys stay
 * held until releaseAll, so each further call acts as one more repeated key event rather than a
 * new press.
 */
#include "ModelFixture.h"
#include "Printing.h"
#include "model/ButtonControl.h"
#include "model/VideoPanel.h"

namespace {

using FunctionKeysTest = ModelFixture;

TEST_F(FunctionKeysTest, EveryHeldFunctionKeyPressesItsButton) {
    struct Case {
        const char* what;
        QList<Qt::Key> held;
        QList<QByteArray> expected;
    };
    const QList<Case> cases = {
        {"F1 presses AV1", {Qt::Key_F1}, {"A1", "V1555"}},
        {"F2 presses AV2, which sends A3", {Qt::Key_F2}, {"A3", "V1555"}},
        {"F3 presses AV3, which sends A2", {Qt::Key_F3}, {"A2", "V1555"}},
        {"F4 presses AV4", {Qt::Key_F4}, {"A4", "V1555"}},
        {"F5 puts Zone A on PC1 VGA", {Qt::Key_F5}, {"V1511"}},
        {"F6 puts Zone A on PC2 VGA", {Qt::Key_F6}, {"V1522"}},
        {"F7 darkens Zone A again", {Qt::Key_F7}, {"V1555"}},
        {"F8 puts Zone A on the A/V input", {Qt::Key_F8}, {"V1533", "A1"}},
        {"F10 splits the zones", {Qt::Key_F10}, {"V1555", "O1444"}},
        {"F9 means nothing", {Qt::Key_F9}, {}},
        {"F5 and F8 together end on the A/V input",
         {Qt::Key_F5, Qt::Key_F8},
         {"V1511", "V1533", "A1"}},
    };
    // Each case starts from a new settings file, so routing stored by an earlier case cannot
    // change what the next case sends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithNewSettingsFile();
        test.line.clear();
        for (Qt::Key key : c.held)
            test.keys.hold(key);

        // With F5 and F8 both held, both act in this one event, and F8's routing comes out last.
        panel->functionKeysDown();

        EXPECT_EQ(test.line.commands, c.expected);
        // Released here so this case's keys are not still held when the next case starts.
        test.keys.releaseAll();
    }
}

TEST_F(FunctionKeysTest, AHeldF10TogglesSplitModeOnEveryRepeatedKeyEvent) {
    start();
    test.keys.hold(Qt::Key_F10);
    // Each event flips split mode, so three events give on, off, on; the Zone A A/V-input button
    // stays unpressed throughout.
    for (const bool split : {true, false, true}) {
        panel->functionKeysDown();
        EXPECT_EQ(panel->properties().splitZones, split);
        EXPECT_EQ(panel->video().split().value(), split);
    }
    EXPECT_FALSE(panel->video().sourceButton(VideoDisplay::ZoneA, VideoSource::AVIn).value());
}

// No command is skipped when the routing is already in place: Zone A starts dark, yet each event
// sends V1555 again.
TEST_F(FunctionKeysTest, F7WithZoneAAlreadyDarkSendsAgainOnEveryEvent) {
    start();
    test.line.clear();
    test.keys.hold(Qt::Key_F7);
    panel->functionKeysDown();
    panel->functionKeysDown();
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"V1555", "V1555"}));
    EXPECT_TRUE(panel->video().sourceButton(VideoDisplay::ZoneA, VideoSource::Dark).value());
}

} // namespace
