#include "PseudoTerminal.h"

#include "platform/SimulatorPortFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

std::optional<QString> readLink(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    char target[4096];
    const ssize_t length = ::readlink(encoded.constData(), target, sizeof target - 1);
    if (length < 0)
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, length));
}

// The runtime folder a process was started with, where a simulator publishes its ports.
QByteArray runtimeFolderOf(const QString& processFolder) {
    QFile environment(processFolder + QStringLiteral("/environ"));
    if (!environment.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& variable : environment.readAll().split('\0')) {
        if (variable.startsWith("XDG_RUNTIME_DIR="))
            return variable.mid(int(qstrlen("XDG_RUNTIME_DIR=")));
    }
    return {};
}

// The process id of another running simulator that holds `device` open and publishes its ports
// where this one does, if any. A link can point to a live terminal that is no simulator's any
// more: once a simulator is gone, its terminal number is free for the next terminal the system
// opens, and that may be a simulator's that publishes elsewhere.
std::optional<qint64> simulatorHolding(const QString& device) {
    const QByteArray ownRuntimeFolder = qgetenv("XDG_RUNTIME_DIR");
    const QString ownPid = QString::number(::getpid());
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 number = pid.toLongLong(&isNumber);
        if (!isNumber || pid == ownPid)
            continue;
        QFile comm(processes.filePath(pid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "kelvane-sim")
            continue;
        if (runtimeFolderOf(processes.filePath(pid)) != ownRuntimeFolder)
            continue;
        const QDir fds(processes.filePath(pid + QStringLiteral("/fd")));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System)) {
            if (readLink(fds.filePath(fd)) == device)
                return number;
        }
    }
    return std::nullopt;
}
} // namespace

PseudoTerminal::~PseudoTerminal() {
    removeLink();
    for (const int fd : {mSlave, mMaster}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool PseudoTerminal::open(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QStringLiteral(".") ||
        name == QStringLiteral(".."))
        return fail(QStringLiteral("'%1' cannot be a port name").arg(name));
    return openTerminal() && publishLink(folder, name);
}

bool PseudoTerminal::openTerminal() {
    mMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (mMaster < 0)
        return fail(QStringLiteral("cannot open a pseudo-terminal: ") + systemError());
    char slaveName[256];
    if (::grantpt(mMaster) != 0 || ::unlockpt(mMaster) != 0 ||
        ::ptsname_r(mMaster, slaveName, sizeof slaveName) != 0)
        return fail(QStringLiteral("cannot prepare the pseudo-terminal: ") + systemError());
    mSlavePath = QFile::decodeName(slaveName);

    mSlave = ::open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (mSlave < 0)
        return fail(QStringLiteral("cannot open %1: %2").arg(mSlavePath, systemError()));
    // Raw, so that no byte value is taken as a line-editing or signal character before the
    // panel has set the port up itself.
    termios settings{};
    if (::tcgetattr(mSlave, &settings) != 0)
        return fail(
            QStringLiteral("cannot read the settings of %1: %2").arg(mSlavePath, systemError()));
    ::cfmakeraw(&settings);
    if (::tcsetattr(mSlave, TCSANOW, &settings) != 0)
        return fail(QStringLiteral("cannot make %1 raw: %2").arg(mSlavePath, systemError()));

    const int flags = ::fcntl(mMaster, F_GETFL);
    if (flags < 0 || ::fcntl(mMaster, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail(QStringLiteral("cannot make the pseudo-terminal non-blocking: ") +
                    systemError());
    return true;
}

bool PseudoTerminal::publishLink(const QString& folder, const QString& name) {
    // The panel sends its whole start to the first port it lists: a folder where someone else
    // could put or swap links is no place to publish one.
    if (const auto fault = SimulatorPortFolder::prepare(folder))
        return fail(*fault + QStringLiteral("; not publishing a port there"));
    const QString linkPath = QDir(folder).filePath(name);
    const QByteArray encodedLink = QFile::encodeName(linkPath);

    struct stat entry {};
    if (::lstat(encodedLink.constData(), &entry) == 0) {
        if (!S_ISLNK(entry.st_mode))
            return fail(
                QStringLiteral("%1 exists and is not a link; not replacing it").arg(linkPath));
        const QString target = readLink(linkPath).value_or(QString());
        struct stat device {};
        if (::stat(encodedLink.constData(), &device) == 0) {
            if (const auto pid = simulatorHolding(target)) {
                return fail(QStringLiteral("%1 is in use by another simulator (process %2, %3); "
                                           "stop it or choose another --name")
                                .arg(linkPath, QString::number(*pid), target));
            }
        }
        // Left behind by a simulator that did not end cleanly.
        if (::unlink(encodedLink.constData()) != 0 && errno != ENOENT)
            return fail(
                QStringLiteral("cannot remove the old link %1: %2").arg(linkPath, systemError()));
    }

    if (::symlink(QFile::encodeName(mSlavePath).constData(), encodedLink.constData()) != 0)
        return fail(QStringLiteral("cannot create the link %1: %2").arg(linkPath, systemError()));
    mLinkPath = linkPath;
    mLinkPublished = true;
    return true;
}

void PseudoTerminal::removeLink() {
    if (!mLinkPublished)
        return;
    mLinkPublished = false;
    // Someone may have replaced it meanwhile; only our own link is ours to remove.
    if (readLink(mLinkPath) == mSlavePath)
        ::unlink(QFile::encodeName(mLinkPath).constData());
}

void PseudoTerminal::releaseExclusiveUse() {
    if (mSlave >= 0)
        ::ioctl(mSlave, TIOCNXCL);
}

bool PseudoTerminal::fail(const QString& error) {
    mError = error;
    return false;
}
