#include "gui/InstallerServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

bool InstallerServices::openThroughSystem(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void InstallerServices::quitApplication(int exitCode) {
    QCoreApplication::exit(exitCode);
    // exit() does nothing to a loop that is not running yet; this one runs when it starts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
}
