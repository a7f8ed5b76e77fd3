#pragma once

#include "UpdateDefaults.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What the update window needs once an installer has arrived: the key it must be signed with,
// a way to open it, and a way to end the application. The defaults are the product's; tests put
// doubles in their place.
struct InstallerServices {
    // Opens the file as a double-click in the file manager would.
    static bool openThroughSystem(const QString& file);
    // Leaves every running event loop with the exit code, the main loop included, also when the
    // main loop has not started yet (the check at start-up runs before it).
    static void quitApplication(int exitCode);

    QByteArray publicKey = UpdateDefaults::publicKey();
    std::function<bool(const QString& file)> open = openThroughSystem;
    std::function<void(int exitCode)> quit = quitApplication;
};
