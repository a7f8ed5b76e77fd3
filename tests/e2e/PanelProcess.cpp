/*
 * Starts and stops the built panel executable for a test, killing it in the destructor if it still
 * runs.
 */
#include "PanelProcess.h"

#include "E2EWait.h"

PanelProcess::PanelProcess(const QProcessEnvironment& environment) {
    mProcess.setProcessEnvironment(environment);
    mProcess.setProgram(QStringLiteral(TAVREL_BIN_DIR "/tavrel"));
    // Standard error stays apart so errors() can read it, and standard input is the null device,
    // so any read sees end of file at once.
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    mProcess.setStandardInputFile(QProcess::nullDevice());
}

PanelProcess::~PanelProcess() {
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished(E2EWait::kLimitMs);
    }
}

bool PanelProcess::start() {
    mProcess.start();
    return mProcess.waitForStarted(E2EWait::kLimitMs);
}

bool PanelProcess::terminate() {
    if (mProcess.state() == QProcess::NotRunning)
        return true;
    mProcess.terminate();
    return mProcess.waitForFinished(E2EWait::kLimitMs);
}

QString PanelProcess::errors() {
    return QString::fromLocal8Bit(mProcess.readAllStandardError());
}
