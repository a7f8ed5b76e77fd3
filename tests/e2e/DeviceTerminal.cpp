#include "DeviceTerminal.h"

#include <QDir>
#include <QFile>

DeviceTerminal::DeviceTerminal(const QString& portFolder, const QString& name) {
    QDir().mkpath(portFolder);
    mLink = QDir(portFolder).filePath(name);
    QFile::link(mTerminal.devicePath(), mLink);
}

DeviceTerminal::~DeviceTerminal() {
    QFile::remove(mLink);
}
