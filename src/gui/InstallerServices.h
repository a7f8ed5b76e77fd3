#pragma once

#include "update/UpdateDefaults.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

// What the update window needs to fetch an installer and then run it: how far a download may
// go, the key the installer must be signed with, a way to open it, and a way to end the
// application. The defaults are the product's; tests put smaller limits and doubles in their
// place.
struct InstallerServices {
    // No installer of ours comes near this; a server that sends more is not sending one, and
    // an endless body would otherwise fill the operator's disk.
    static constexpr qint64 kMaxInstallerBytes = qint64(2) * 1024 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kInactivity{60000};

    // Opens the file as a double-click in the file manager would.
    static bool openThroughSystem(const QString& file);
    // Leaves every running event loop with the exit code, the main loop included, also when the
    // main loop has not started yet (the check at start-up runs before it).
    static void quitApplication(int exitCode);

    qint64 maxBytes = kMaxInstallerBytes;
    // A download that receives nothing for this long has stalled and is given up.
    std::chrono::milliseconds inactivity = kInactivity;
    QByteArray publicKey = UpdateDefaults::publicKey();
    std::function<bool(const QString& file)> open = openThroughSystem;
    std::function<void(int exitCode)> quit = quitApplication;
};
