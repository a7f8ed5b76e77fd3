#pragma once

#include "gui/InstallerServices.h"
#include "update/UpdateDefaults.h"
#include "update/UpdateFetcher.h"

#include <QString>

// Everything an update check reaches beyond the panel. The defaults are the product's: the
// built-in server, the built-in key, the 5-second and 30-second limits of the document, the 2 GiB
// and 60-second limits of the installer, the system's opener.
struct UpdateServices {
    QString serverAddress = UpdateDefaults::baseUrl();
    UpdateFetcher::Limits limits;
    InstallerServices installer;
};
