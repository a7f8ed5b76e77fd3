/*
 * Runs the panel driver as a child process and talks to it line by line: requests go to its
 * standard input, and every complete line of its standard output is one report. All output since
 * the start is kept in one buffer and split again on each read, and an index of reports already
 * handed out lets reportsUntil return each report once, in order, while waitForReports and kill
 * count from the very start.
 */
#include "DriverProcess.h"

#include "E2EWait.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

DriverProcess::DriverProcess(const QString& dataFolder, const QStringList& options) {
    // The environment is built from an empty one plus the offscreen platform, so the driver needs
    // no display.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    mProcess.setProcessEnvironment(environment);
    mProcess.setProgram(QStringLiteral(TAVREL_BIN_DIR "/panel-driver"));
    mProcess.setArguments(QStringList{dataFolder} + options);
}

DriverProcess::~DriverProcess() {
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished(E2EWait::kLimitMs);
    }
}

std::optional<QString> DriverProcess::start() {
    mProcess.start();
    if (!mProcess.waitForStarted(E2EWait::kLimitMs))
        return std::nullopt;
    const QStringList reports = reportsUntil(QStringLiteral("ready "));
    if (reports.isEmpty() || !reports.last().startsWith(QStringLiteral("ready ")))
        return std::nullopt;
    // Six characters is the length of "ready ", so only the rows come back.
    return reports.last().mid(6);
}

void DriverProcess::request(const QString& line) {
    mProcess.write(line.toUtf8() + '\n');
    mProcess.waitForBytesWritten(E2EWait::kLimitMs);
}

QStringList DriverProcess::completeLines() {
    mOutput += mProcess.readAllStandardOutput();
    QStringList lines = QString::fromUtf8(mOutput).split(QLatin1Char('\n'));
    // The piece after the last newline is an unfinished line, or empty when the output ends with a
    // newline; output a, newline, b, newline, c gives the lines a and b.
    lines.removeLast();
    return lines;
}

QStringList DriverProcess::reportsUntil(const QString& kind) {
    const QDeadlineTimer deadline(E2EWait::kLimitMs);
    for (;;) {
        const QStringList lines = completeLines();
        for (qsizetype i = mConsumed; i < lines.size(); ++i) {
            if (lines[i].startsWith(kind)) {
                const QStringList reports = lines.mid(mConsumed, i + 1 - mConsumed);
                mConsumed = i + 1;
                return reports;
            }
        }
        if (deadline.hasExpired() || !mProcess.waitForReadyRead(int(deadline.remainingTime())))
            return lines.mid(mConsumed);
    }
}

bool DriverProcess::waitForReports(const QString& kind, int count) {
    const QDeadlineTimer deadline(E2EWait::kLimitMs);
    for (;;) {
        const QStringList lines = completeLines();
        if (lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(kind)))
                .size() >= count)
            return true;
        if (deadline.hasExpired() || !mProcess.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
}

QStringList DriverProcess::kill() {
    mProcess.kill();
    mProcess.waitForFinished(E2EWait::kLimitMs);
    return completeLines();
}

QString DriverProcess::errors() {
    return QString::fromLocal8Bit(mProcess.readAllStandardError());
}
