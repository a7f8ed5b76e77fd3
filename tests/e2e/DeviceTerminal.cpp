#include "DeviceTerminal.h"

#include <QDir>
#include <QFile>

DeviceTerminal::DeviceTerminal(const QString& portFolder, const QString& name) {
    // As the simulator makes it: the panel lists nothing from a folder others can write.
    QDir().mkdir(portFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    mLink = QDir(portFolder).filePath(name);
    QFile::link(mTerminal.devicePath(), mLink);
}

DeviceTerminal::~DeviceTerminal() {
    QFile::remove(mLink);
}
