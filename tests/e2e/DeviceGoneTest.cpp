#include "E2EWait.h"
#include "PanelOperator.h"
#include "PanelProcess.h"
#include "PanelStreams.h"
#include "Printing.h"
#include "Sandbox.h"
#include "SettingsFile.h"
#include "SimulatorProcess.h"
#include "VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

// The device end goes away while the panel runs (the simulator is killed): the panel neither
// crashes, hangs nor speaks up, and keeps storing the operator's choices. Once the simulator is
// back, the operator picks its port again under Setup and commands reach the device again.
namespace {

const QString kLastFirstStartLine =
    QStringLiteral("port zones: A: P1 P2 P3 P4   B: P5 P6 P7 P8   (mask 240)");

// The Setup button on the canvas.
const QRect kSetup{480, 620, 114, 33};

// The processor time, user and system, a running process has used so far, in milliseconds.
qint64 cpuTimeMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the program's name, which is in parentheses and may hold spaces: the
    // state first, utime and stime 11 and 12 places after it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

class DeviceGoneTest : public testing::Test {
protected:
    void SetUp() override {
        const QString missing = VirtualDisplay::missingTools();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(sandbox.isValid());
        ASSERT_TRUE(display.start());
    }

    // The Video row once it equals `wanted`, or as it was when the wait ran out. The panel is
    // running, so the file is read as it changes; there is no line to wait on instead.
    QList<QStringList> waitForVideoRow(const QList<QStringList>& wanted) {
        const QDeadlineTimer deadline(E2EWait::kLimitMs);
        QList<QStringList> rows = SettingsFile::rows(sandbox.settingsFile(), "Video");
        while (rows != wanted && !deadline.hasExpired()) {
            QThread::msleep(50);
            rows = SettingsFile::rows(sandbox.settingsFile(), "Video");
        }
        return rows;
    }

    Sandbox sandbox;
    VirtualDisplay display;
    PanelOperator hands{display};
};

TEST_F(DeviceGoneTest, ThePanelRunsOnQuietlyAndTalksToTheDeviceAgainOnceItsPortIsChosen) {
    auto simulator = std::make_unique<SimulatorProcess>(sandbox.environment(), "kelvane");
    ASSERT_TRUE(simulator->start());
    PanelProcess panel(display.showingOn(sandbox.environment()));
    ASSERT_TRUE(panel.start());
    ASSERT_TRUE(simulator->waitForLines(
        [](const QString& line) { return line.endsWith(kLastFirstStartLine); }));
    ASSERT_TRUE(hands.findWindow(panel.pid())) << panel.errors().toStdString();

    simulator->kill();
    simulator.reset();

    // Two choices with nobody at the far end (F6: Zone A on PC2 VGA, F2: AV2, which the device
    // knows as source 3): both are stored, so neither write hung or waited on a message box.
    ASSERT_TRUE(hands.press("F6"));
    ASSERT_TRUE(hands.press("F2"));
    EXPECT_EQ(waitForVideoRow({{"1", "5", "2", "2", "A3", "0", "0", "0", "0"}}),
              (QList<QStringList>{{"1", "5", "2", "2", "A3", "0", "0", "0", "0"}}));
    EXPECT_TRUE(panel.isRunning()) << panel.errors().toStdString();
    EXPECT_EQ(display.xdotool({"search", "--onlyvisible", "--pid", QString::number(panel.pid())}),
              hands.window());

    // Nothing is left to retry on the dead line: the idle panel stays idle. A fault check with a
    // wide margin (a panel busy writing uses most of a core), not a measure of speed.
    const qint64 before = cpuTimeMs(panel.pid());
    ASSERT_GE(before, 0);
    QThread::msleep(1000);
    EXPECT_LT(cpuTimeMs(panel.pid()) - before, 250) << "ms of processor time in one idle second";

    // The device is back on a new terminal under the same name.
    SimulatorProcess again(sandbox.environment(), "kelvane");
    ASSERT_TRUE(again.start());
    // Setup, Change Serial Port, then the first port: the simulator's.
    ASSERT_TRUE(hands.click(kSetup));
    const auto setupMenu = hands.waitForPopup();
    ASSERT_TRUE(setupMenu.has_value());
    ASSERT_TRUE(hands.press("Down"));
    ASSERT_TRUE(hands.press("Return"));
    ASSERT_TRUE(hands.waitForPopup(*setupMenu).has_value());
    ASSERT_TRUE(hands.press("Down"));
    ASSERT_TRUE(hands.press("Return"));

    // F7 darkens Zone A.
    ASSERT_TRUE(hands.press("F7"));
    ASSERT_TRUE(again.waitForLines([](const QString& line) {
        return line.startsWith(QStringLiteral("V1555  video: "));
    })) << again.lines().join('\n').toStdString();
    const QStringList table = again.stateTable();
    EXPECT_EQ(table.mid(0, 5),
              (QStringList{"Kelvane device state", "  Monitor      PC1 VGA", "  Projector    dark",
                           "  Zone A video dark", "  Zone B video dark"}));
    EXPECT_TRUE(panel.terminate());
    EXPECT_EQ(SettingsFile::rows(sandbox.settingsFile(), "Video"),
              (QList<QStringList>{{"1", "5", "5", "5", "A3", "0", "0", "0", "0"}}));
}

} // namespace
