/*
 * Runs the simulator as the device on the port name the panel looks for, starts the built panel
 * against it, and compares the simulator's printed state table with what the panel should have
 * restored. storeUnusualState first runs a panel against a test-owned terminal to create the
 * settings file, then overwrites its rows, so that the next start restores them.
 * deviceStateAfterStart waits for the echo of the panel's last command before asking for the
 * table, and reads the table before ending the panel.
 */
#include "DeviceTerminal.h"
#include "E2EWait.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Printing.h"
#include "Sandbox.h"
#include "SettingsFile.h"
#include "SimulatorProcess.h"

#include <gtest/gtest.h>

// The simulator as the device: once the panel has started, the device holds what the panel
// shows, read from the simulator's own state table.
namespace {

class SimulatorStateTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.isValid()); }

    // A first start against a terminal of the test's own, leaving the settings file behind.
    void storeUnusualState() {
        // The terminal and this panel are locals, so both are gone before deviceStateAfterStart
        // starts the simulator under the same name.
        DeviceTerminal device(sandbox.portFolder(), QStringLiteral("kelvane"));
        PanelProcess panel(sandbox.environment());
        ASSERT_TRUE(panel.start());
        ASSERT_EQ(device.read(PanelStreams::kFirstStart.size(), E2EWait::kLimitMs),
                  PanelStreams::kFirstStart);
        ASSERT_TRUE(panel.terminate());
        SettingsFile::execute(sandbox.settingsFile(), PanelStreams::kUnusualState);
    }

    // Starts the simulator and the panel, waits for `lastLine` to have been printed `times`
    // times (the panel's last command), and returns the device state.
    QStringList deviceStateAfterStart(const QString& lastLine, int times) {
        SimulatorProcess simulator(sandbox.environment(), QStringLiteral("kelvane"));
        // GoogleTest's ASSERT macros need a void function, so a failure to start comes back as a
        // one-line table whose text shows up in the failed comparison.
        if (!simulator.start())
            return {QStringLiteral("the simulator did not start")};
        PanelProcess panel(sandbox.environment());
        EXPECT_TRUE(panel.start());
        EXPECT_TRUE(simulator.waitForLines(
            [&](const QString& line) { return line.endsWith(lastLine); }, times))
            << simulator.lines().join('\n').toStdString();
        const QStringList table = simulator.stateTable();
        EXPECT_TRUE(panel.terminate());
        return table;
    }

    Sandbox sandbox;
};

TEST_F(SimulatorStateTest, AfterAFirstStartTheDeviceHoldsTheDefaultPanel) {
    // The first start sends one port mask, 240, and that mask is the last item of kFirstStart, so
    // one echo of that line means everything has arrived.
    const QStringList table = deviceStateAfterStart(
        QStringLiteral("port zones: A: P1 P2 P3 P4   B: P5 P6 P7 P8   (mask 240)"), 1);

    // 26 commands is kFirstStart's 18 commands plus its 8 port masks.
    EXPECT_EQ(table, (QStringList{
                         "Kelvane device state",
                         "  Monitor      PC1 VGA",
                         "  Projector    dark",
                         "  Zone A video dark",
                         "  Zone B video dark",
                         "  A/V source   1",
                         "  AMP audio    PC1",
                         "  PC audio     mute",
                         "  Zone A audio mute",
                         "  Zone B audio mute",
                         "  Microphone   off",
                         "  Resolution   800 x 600",
                         "  Port zones   A: P1 P2 P3 P4   B: P5 P6 P7 P8   (mask 240)",
                         "  IR learned   -",
                         "  Commands     26 (0 malformed)",
                         "  Unknown      0 bytes",
                     }));
    EXPECT_EQ(SettingsFile::rows(sandbox.settingsFile(), "Video"), PanelStreams::kDefaultVideo);
}

TEST_F(SimulatorStateTest, AfterARestoringStartTheDeviceHoldsTheStoredPanel) {
    storeUnusualState();

    // kUnusualStart's port masks are 1, 3, 7 and then five times 15, so the line for mask 15 is
    // printed 5 times before the start is complete.
    const QStringList table = deviceStateAfterStart(
        QStringLiteral("port zones: A: P5 P6 P7 P8   B: P1 P2 P3 P4   (mask 15)"), 5);

    // 25 commands is kUnusualStart's 17 commands plus its 8 port masks.
    EXPECT_EQ(table, (QStringList{
                         "Kelvane device state",
                         "  Monitor      A/V input (source 2)",
                         "  Projector    PC1 VGA",
                         "  Zone A video PC2 VGA",
                         "  Zone B video A/V input (source 2)",
                         "  A/V source   2",
                         "  AMP audio    PC2",
                         "  PC audio     A/V (source 2)",
                         "  Zone A audio PC1",
                         "  Zone B audio PC2",
                         "  Microphone   on",
                         "  Resolution   1280 x 1024",
                         "  Port zones   A: P5 P6 P7 P8   B: P1 P2 P3 P4   (mask 15)",
                         "  IR learned   -",
                         "  Commands     25 (0 malformed)",
                         "  Unknown      0 bytes",
                     }));
    // Restoring the stored state leaves the stored Video row unchanged.
    EXPECT_EQ(SettingsFile::rows(sandbox.settingsFile(), "Video"), PanelStreams::kUnusualVideo);
}

} // namespace
