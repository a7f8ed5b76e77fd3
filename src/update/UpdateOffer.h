#pragma once

#include "update/UpdateEntry.h"

#include <QPixmap>
#include <QString>

// What the version check hands to the update window when a newer build exists.
struct UpdateOffer {
    UpdateEntry entry;
    QString appName;
    QPixmap logo;
    // Empty: the temporary-files folder.
    QString downloadLocation;
    bool useActualFilename = false;
    // The update server the offer came from; it decides whether the installer may come over
    // plain http (UpdateUrlPolicy).
    QString serverAddress;
};
