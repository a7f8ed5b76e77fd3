/*
 * Tests scene recall: recallState moves the panel to a target SceneState by pressing only the
 * controls that differ, in a fixed order. Each test compares the commands sent and the stored
 * settings rows with what the same clicks would produce. firstStartWith builds the state a fresh
 * start leaves, optionally altered by a Change, so every case is written as a difference from that
 * baseline. The fixture's line is cleared just before the step under test, so only that step's
 * output is compared. The last test checks that a recall requested from inside a button action of
 * a running recall is refused.
 */
#include "ModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/ScenePanel.h"

#include <functional>

using namespace ModelReadout;

namespace {

using Change = std::function<void(SceneState&)>;

class SceneRecallTest : public ModelFixture {
protected:
    ScenePanel& scenes() const { return panel->scenes(); }

    // The state of a first start, changed.
    static SceneState firstStartWith(const Change& change) {
        // These values must equal what a fresh start leaves, which the first test checks; every
        // expected command list below is computed against this baseline.
        SceneState state;
        // Matches the default Video row that the reset tests expect (1, 5, 5, 5, A1, joined).
        state.routing = {"1", "5", "5", "5", "A1", false};
        state.scaler = 0;
        state.microphone = false;
        // Matrix off; the four choices match the default Audio row 0, 1, 4, 4, 4.
        state.audio = {false, "1", "4", "4", "4"};
        state.ports.inZoneA = {true, true, true, true, false, false, false, false};
        // An empty std::function, written `{}` in the cases, leaves the baseline unchanged.
        if (change)
            change(state);
        return state;
    }

    // Alters every field at once; it serves as a target in one case and as a source in another, so
    // both recall directions are covered.
    static void changeEverything(SceneState& state) {
        state.routing = {"3", "2", "1", "2", "A4", true};
        state.scaler = 3;
        state.microphone = true;
        state.audio = {true, "2", "1", "3", "2"};
        state.ports.inZoneA = {false, true, true, true, true, false, false, false};
    }
};

// If this failed, every case below would start from a different scene than its expected commands
// assume.
TEST_F(SceneRecallTest, ThePanelsStateAfterAFirstStartIsWhatTheTestsStartFrom) {
    start();
    EXPECT_EQ(scenes().currentState(), firstStartWith({}));
}

// Each case recalls `to` from `from` and compares the line with what the operator's own clicks
// on the differing buttons send, in the recall's order.
TEST_F(SceneRecallTest, PressesOnlyWhatDiffersInTheFixedOrderAndStoresAsClicksDo) {
    // `from` and `to` are both applied to the baseline; `commands` must match exactly, order
    // included.
    struct Case {
        const char* what;
        Change from;
        Change to;
        QList<QByteArray> commands;
    };
    const Change audioOn = [](SceneState& s) { s.audio.on = true; };
    // For example, "split" from the joined baseline expects V1555 and then O1444, because the
    // split click also sends an audio command. The joined Zone B case expects nothing, because
    // Zone B's buttons are not pressed while joined.
    const QList<Case> cases = {
        {"split",
         {},
         [](SceneState& s) { s.routing.split = true; },
         commandList({"V1555", "O1444"})},
        {"zone A", {}, [](SceneState& s) { s.routing.zoneA = "1"; }, commandList({"V1511"})},
        {"zone B while split", [](SceneState& s) { s.routing.split = true; },
         [](SceneState& s) {
             // `from` is already split, so only the Zone B press differs and V1555 becomes V1552.
             s.routing.split = true;
             s.routing.zoneB = "2";
         },
         commandList({"V1552"})},
        {"zone B's hidden code while joined", {}, [](SceneState& s) { s.routing.zoneB = "2"; }, {}},
        {"monitor", {}, [](SceneState& s) { s.routing.monitor = "2"; }, commandList({"V2555"})},
        {"projector on the A/V input",
         {},
         [](SceneState& s) { s.routing.projector = "3"; },
         commandList({"V1355", "A1"})},
        {"A/V source",
         {},
         [](SceneState& s) { s.routing.avSource = "A3"; },
         commandList({"A3", "V1555"})},
        {"scaler", {}, [](SceneState& s) { s.scaler = 2; }, commandList({"R3"})},
        {"audio matrix on", {}, audioOn, times(6, "O1444")},
        {"audio choices", audioOn,
         [](SceneState& s) {
             // Against audioOn's 1, 4, 4, 4, only Amp, Zone A and Zone B differ, so three O
             // commands are expected and PC is left alone.
             s.audio = {true, "2", "4", "1", "1"};
         },
         commandList({"O2444", "O2414"}) << "O2411"},
        {"audio matrix off", audioOn, {}, times(4, "O1444")},
        {"microphone", {}, [](SceneState& s) { s.microphone = true; }, commandList({"M1"})},
        {"two port zones",
         {},
         [](SceneState& s) {
             // Two port flags change, so two port-zone commands are expected, one per changed
             // port.
             s.ports.inZoneA[0] = false;
             s.ports.inZoneA[7] = true;
         },
         {portZoneCommand(0xF1), portZoneCommand(0x71)}},
        {"everything",
         {},
         changeEverything,
         commandList(
             {"V1555", "O1444", "V1515", "V1512", "V3512", "A1", "V3212", "A4", "V3212", "R4"})
             << times(5, "O1444") << commandList({"O2444", "O2144", "O2134", "O2132", "M1"})
             << portZoneCommand(0xF1) << portZoneCommand(0xE1)},
        {"everything back",
         changeEverything,
         {},
         commandList({"V3211", "O2133", "V3255", "V1255", "V1555", "A1", "V1555", "R1", "O1133",
                      "O1433", "O1443", "O1444", "M2"})
             << portZoneCommand(0xE0) << portZoneCommand(0xF0)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // A new settings file for each case keeps the previous case's rows from leaking in.
        startWithNewSettingsFile();
        // `from` is reached through recall itself; its commands are dropped when the line is
        // cleared.
        scenes().recallState(firstStartWith(each.from));
        const SceneState target = firstStartWith(each.to);
        test.line.clear();

        scenes().recallState(target);

        EXPECT_EQ(test.line.commands, each.commands);
        EXPECT_TRUE(scenes().isCurrent(target));
        // Stored as the clicks store: the rows a restart would bring back hold the scene.
        const QStringList video = rows("Video").value(0);
        const RoutingRow& routing = target.routing;
        EXPECT_EQ(video.mid(0, 8),
                  (QStringList{routing.monitor, routing.projector, routing.zoneA,
                               routing.split ? routing.zoneB : routing.zoneA, routing.avSource,
                               routing.split ? "1" : "0", QString::number(target.scaler),
                               target.microphone ? "1" : "0"}));
        const QStringList audio = rows("Audio").value(0);
        EXPECT_EQ(audio.value(0), target.audio.on ? "1" : "0");
        // With the matrix off, only the on flag is compared.
        if (target.audio.on) {
            EXPECT_EQ(audio.mid(1, 3),
                      (QStringList{target.audio.amp, target.audio.pc, target.audio.zoneA}));
            // Joined, Zone B's stored choice waits for the next split.
            if (routing.split) {
                EXPECT_EQ(audio.value(4), target.audio.zoneB);
            }
        }
        // Builds the expected PortZone row, one "1" or "0" per port in order.
        QStringList ports;
        for (const bool inZoneA : target.ports.inZoneA)
            ports << (inZoneA ? "1" : "0");
        EXPECT_EQ(rows("PortZone").value(0), ports);

        // The scene the panel is in now: nothing to press, nothing sent or stored.
        const QList<QStringList> videoRows = rows("Video");
        test.line.clear();
        scenes().recallState(target);
        EXPECT_EQ(test.line.commands, QList<QByteArray>());
        EXPECT_EQ(rows("Video"), videoRows);
    }
}

TEST_F(SceneRecallTest, ARecallIsOneStepThatNoOtherRecallEntersHalfway) {
    start();
    const SceneState monitorOnPC2 = firstStartWith([](SceneState& s) { s.routing.monitor = "2"; });
    const SceneState everything = firstStartWith(changeEverything);
    // Set from inside the button action, so the test can tell whether the press came during the
    // first recall.
    bool recallingWhenPressed = false;
    // A second recall asked for while the first presses its buttons (as input that arrives
    // in the middle would ask) is turned away; the first runs to its end alone.
    QObject::connect(&panel->video().sourceButton(VideoDisplay::Monitor, VideoSource::PC2VGA),
                     &ButtonControl::action, panel.get(), [&] {
                         recallingWhenPressed = scenes().isRecalling();
                         // The nested request is for a different scene, so if it ran, its commands
                         // would appear in the line.
                         scenes().recallState(everything);
                     });
    test.line.clear();

    scenes().recallState(monitorOnPC2);

    EXPECT_TRUE(recallingWhenPressed);
    EXPECT_FALSE(scenes().isRecalling());
    // Only the monitor press is seen, which shows the nested recall sent nothing.
    EXPECT_EQ(test.line.commands, commandList({"V2555"}));
    EXPECT_TRUE(scenes().isCurrent(monitorOnPC2));
}

} // namespace
