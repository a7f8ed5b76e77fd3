/*
 * Runs the built kelvane-sim as a child process with its output and errors merged, keeps
 * everything it has printed in mOutput, and answers each wait by counting matching complete lines
 * from the very start of that output. start waits for the simulator's listening line, and
 * stateTable writes the request, then waits for one more table heading than it has asked for
 * before, then for that table's rows. Because earlier tables stay in the output, mTablesRead must
 * count every request. The destructor asks the process to end, kills it if it has not ended within
 * the limit, and then waits again.
 */
#include "SimulatorProcess.h"

#include "E2EWait.h"

#include <QDeadlineTimer>

namespace {
const QString kTableHeading = QStringLiteral("Kelvane device state");
constexpr qsizetype kTableRows = 15;
} // namespace

SimulatorProcess::SimulatorProcess(const QProcessEnvironment& environment, const QString& name) {
    mProcess.setProcessEnvironment(environment);
    mProcess.setProgram(QStringLiteral(TAVREL_BIN_DIR "/kelvane-sim"));
    mProcess.setArguments({QStringLiteral("--name"), name});
    mProcess.setProcessChannelMode(QProcess::MergedChannels);
}

SimulatorProcess::~SimulatorProcess() {
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.terminate();
        if (!mProcess.waitForFinished(E2EWait::kLimitMs))
            mProcess.kill();
        mProcess.waitForFinished(E2EWait::kLimitMs);
    }
}

bool SimulatorProcess::start() {
    mProcess.start();
    if (!mProcess.waitForStarted(E2EWait::kLimitMs))
        return false;
    return waitForLines([](const QString& line) {
        return line.startsWith(QStringLiteral("kelvane-sim: listening"));
    });
}

QStringList SimulatorProcess::lines() {
    mOutput += mProcess.readAllStandardOutput();
    QStringList result = QString::fromUtf8(mOutput).split(QLatin1Char('\n'));
    // The last piece after the final newline is either empty or a line still being printed, so it
    // is dropped: "a\nb\nc" yields "a" and "b" until c's newline arrives.
    result.removeLast();
    return result;
}

bool SimulatorProcess::waitForLines(const std::function<bool(const QString&)>& wanted, int count) {
    const QDeadlineTimer deadline(E2EWait::kLimitMs);
    for (;;) {
        const QStringList all = lines();
        if (std::count_if(all.begin(), all.end(), wanted) >= count)
            return true;
        // Gives up once the deadline passes or no more output comes in the remaining time, for
        // instance because the simulator has exited.
        if (deadline.hasExpired() || !mProcess.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
}

QStringList SimulatorProcess::stateTable() {
    mProcess.write("s\n");
    // The n-th request waits for the n-th heading, so an older table already in the output cannot
    // satisfy it.
    const qsizetype wantedTables = ++mTablesRead;
    if (!waitForLines([](const QString& line) { return line == kTableHeading; }, int(wantedTables)))
        return {};
    // The table of this request is the last one; wait for its rows.
    waitForLines([](const QString&) { return true; },
                 int(lines().lastIndexOf(kTableHeading) + 1 + kTableRows));
    // If the rows never arrived, the wait above returned false unnoticed, and mid returns only the
    // lines there are, which makes the caller's comparison fail.
    const QStringList all = lines();
    return all.mid(all.lastIndexOf(kTableHeading), 1 + kTableRows);
}

void SimulatorProcess::kill() {
    mProcess.kill();
    mProcess.waitForFinished(E2EWait::kLimitMs);
}
