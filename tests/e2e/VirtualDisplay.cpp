/*
 * Runs a private Xvfb server for end-to-end tests and lets xdotool and xprop act on it. start
 * launches the server and learns its display name. showingOn and run then put that name into a
 * child's environment, so both need start to have succeeded first, since the name is empty before
 * that. The destructor stops the server if it is still running.
 */
#include "VirtualDisplay.h"

#include "E2EWait.h"

#include <QStandardPaths>

VirtualDisplay::VirtualDisplay() = default;

// Asks the server to stop and kills it if it has not stopped within the limit. It then waits again
// so the QProcess is not destroyed while its child still runs.
VirtualDisplay::~VirtualDisplay() {
    if (mServer.state() != QProcess::NotRunning) {
        mServer.terminate();
        if (!mServer.waitForFinished(E2EWait::kLimitMs))
            mServer.kill();
        mServer.waitForFinished(E2EWait::kLimitMs);
    }
}

// Names each of the two tools that findExecutable cannot find; with both missing the result begins
// "Xvfb, xdotool not installed".
QString VirtualDisplay::missingTools() {
    QStringList missing;
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    }
    return missing.isEmpty() ? QString()
                             : missing.join(QStringLiteral(", ")) +
                                   QStringLiteral(" not installed (tools/dev.sh installs them)");
}

bool VirtualDisplay::start() {
    // The server picks a free display number itself and writes it to standard output, so that
    // tests running side by side never race for one.
    mServer.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    mServer.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                          QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    // Keeps the server's standard error out of the output read below, which must hold only the
    // display number.
    mServer.setProcessChannelMode(QProcess::SeparateChannels);
    mServer.start();
    if (!mServer.waitForStarted(E2EWait::kLimitMs))
        return false;
    QByteArray output;
    // The number may arrive over several reads, so reading goes on until the newline. For example,
    // output "99\n" gives the name ":99".
    while (!output.contains('\n')) {
        if (!mServer.waitForReadyRead(E2EWait::kLimitMs))
            return false;
        output += mServer.readAllStandardOutput();
    }
    mName = QStringLiteral(":") + QString::fromLatin1(output.trimmed());
    return true;
}

QProcessEnvironment VirtualDisplay::showingOn(QProcessEnvironment environment) const {
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), mName);
    return environment;
}

std::optional<QString> VirtualDisplay::xdotool(const QStringList& arguments) {
    return run(QStringLiteral("xdotool"), arguments);
}

std::optional<QString> VirtualDisplay::xprop(const QStringList& arguments) {
    return run(QStringLiteral("xprop"), arguments);
}

std::optional<QString> VirtualDisplay::run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    // A fresh environment holds only DISPLAY, so the tool inherits nothing else from this process.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), mName);
    tool.setProcessEnvironment(environment);
    tool.start(QStandardPaths::findExecutable(program), arguments);
    // A tool that was not found never starts, so waitForFinished returns false and the call yields
    // nothing, as a timeout, crash or nonzero exit does.
    if (!tool.waitForFinished(E2EWait::kLimitMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished(E2EWait::kLimitMs);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}
