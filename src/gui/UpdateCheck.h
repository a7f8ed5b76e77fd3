#pragma once

#include "gui/UpdateServices.h"
#include "update/VersionChecker.h"

class Dialogs;
class Pictures;

// The two ways the panel checks for a newer build. Each is one call from the main window:
//
//     if (UpdateCheck::atStartup(dialogs, pictures)) return;   // while the main window opens
//     UpdateCheck::fromMenu(dialogs, pictures);    // "Check For Updates"
//
// Both check for "Tavrel" at the built-in server with the church2 picture as the logo, and show
// the update window (modally, through `dialogs`) when a newer build exists.
class UpdateCheck {
public:
    static constexpr char kAppName[] = "Tavrel";
    static constexpr char kConnectionError[] =
        "Unable to connect to the update server.  Please check your internet connection.";

    // The quiet check: no messages, and every failure is ignored. Returns once the check, and
    // the update window if it offered one, are over. True when the operator downloaded and
    // opened an installer: the application has then been asked to end with exit code 0, and the
    // caller must not go on starting it (the installer is about to replace it).
    [[nodiscard]] static bool atStartup(Dialogs& dialogs, Pictures& pictures,
                                        const UpdateServices& services = {});
    // The check with its messages; a failure the check does not handle itself is reported as
    // kConnectionError.
    static void fromMenu(Dialogs& dialogs, Pictures& pictures, const UpdateServices& services = {});

    // Shows an offer in a new UpdaterWindow through `dialogs`; true when the operator chose Skip.
    static VersionChecker::OfferWindow updaterWindow(Dialogs& dialogs,
                                                     const InstallerServices& installer);

private:
    // True when the check ended in the application's quit.
    static bool check(bool quiet, Dialogs& dialogs, Pictures& pictures,
                      const UpdateServices& services);
};
