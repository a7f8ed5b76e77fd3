#include "gui/UpdateCheck.h"

#include "gui/Pictures.h"
#include "gui/UpdaterWindow.h"
#include "platform/Dialogs.h"

#include <QScopeGuard>

bool UpdateCheck::atStartup(Dialogs& dialogs, Pictures& pictures, const UpdateServices& services) {
    try {
        return check(true, dialogs, pictures, services);
    } catch (...) {
        // Start-up goes on whatever became of the check; the operator can ask again from the menu.
        return false;
    }
}

void UpdateCheck::fromMenu(Dialogs& dialogs, Pictures& pictures, const UpdateServices& services) {
    try {
        check(false, dialogs, pictures, services);
    } catch (...) {
        dialogs.message(QLatin1String(kConnectionError));
    }
}

VersionChecker::OfferWindow UpdateCheck::updaterWindow(Dialogs& dialogs,
                                                       const InstallerServices& installer) {
    return [&dialogs, installer](const UpdateOffer& offer) {
        UpdaterWindow window(offer.entry.versionText(), offer.entry.changes,
                             offer.entry.downloadUrl, offer.appName, offer.logo,
                             offer.downloadLocation, offer.useActualFilename);
        window.setDownloadSignature(offer.entry.downloadSignature);
        window.setInstallerServices(installer);
        window.setUpdateServer(offer.serverAddress);
        dialogs.showModal(&window);
        return window.skipped();
    };
}

bool UpdateCheck::check(bool quiet, Dialogs& dialogs, Pictures& pictures,
                        const UpdateServices& services) {
    // The update window is modal, but a menu command can still arrive while it is open (a
    // global menu bar stays live on some desktops); a second check would stack a second window.
    static bool running = false;
    if (running)
        return false;
    running = true;
    const auto done = qScopeGuard([] { running = false; });

    VersionChecker checker(QLatin1String(kAppName), services.serverAddress,
                           pictures.get(Picture::applicationIcon));
    checker.setDialogs(&dialogs);
    checker.setFetchLimits(services.limits);
    bool quitting = false;
    InstallerServices installer = services.installer;
    installer.quit = [&quitting, quit = services.installer.quit](int exitCode) {
        quitting = true;
        quit(exitCode);
    };
    checker.setOfferWindow(updaterWindow(dialogs, installer));
    checker.checkForNewVersion(quiet, 0);
    return quitting;
}
