#pragma once

#include "InstallerServices.h"
#include "UpdateDefaults.h"
#include "UpdateFetcher.h"

#include <QString>

// Everything an update check reaches beyond the panel. The defaults are the product's: the
// built-in server, the built-in key, the 5-second and 30-second limits, the system's opener.
struct UpdateServices {
    QString serverAddress = UpdateDefaults::baseUrl();
    UpdateFetcher::Limits limits;
    InstallerServices installer;
};
