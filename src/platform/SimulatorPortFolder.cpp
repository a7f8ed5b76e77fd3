#include "platform/SimulatorPortFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace SimulatorPortFolder {

QString path() {
    // A runtime folder that is not the user's own is a leftover of su or sudo; the user's own
    // folder is then the temporary one.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QFileInfo info(runtime);
        if (info.isDir() && info.ownerId() == ::geteuid())
            return QDir(runtime).filePath(QStringLiteral("kelvane-ports"));
    }
    // The shared temporary folder is everyone's: the name keeps each user's folder apart, and
    // fault() keeps another user's folder of that name out.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("kelvane-ports-%1").arg(::geteuid()));
}

std::optional<QString> fault(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("the port folder %1 does not exist").arg(folder);
    if (!info.isDir())
        return QStringLiteral("the port folder %1 is not a folder").arg(folder);
    if (info.ownerId() != ::geteuid())
        return QStringLiteral("the port folder %1 belongs to another user").arg(folder);
    if (info.permissions() & (QFile::WriteGroup | QFile::WriteOther))
        return QStringLiteral("the port folder %1 can be written by other users").arg(folder);
    return std::nullopt;
}

std::optional<QString> prepare(const QString& folder) {
    if (!QFileInfo::exists(folder) &&
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        !QFileInfo::exists(folder))
        return QStringLiteral("cannot create the port folder %1").arg(folder);
    return fault(folder);
}

} // namespace SimulatorPortFolder
