#pragma once

#include "update/UpdateFetcher.h"
#include "update/UpdateOffer.h"

#include <QPixmap>
#include <QString>
#include <functional>

class Dialogs;

// Asks the update server whether a newer build of the application exists and, when one does,
// offers it in the update window. One checker serves one check.
//
// The window itself belongs to the GUI; the checker is given a way to show it (setOfferWindow),
// so that it stays free of widgets.
class VersionChecker {
public:
    // Shows the offer modally and returns when it has closed: true when the operator chose Skip.
    using OfferWindow = std::function<bool(const UpdateOffer&)>;

    static constexpr char kMostRecentVersion[] = "You have the most recent version of ";
    static constexpr char kDocumentName[] = "/Tavrel.xml";

    VersionChecker(const QString& appName, const QString& serverAddress, const QPixmap& logo);

    // The build number of the offer when the operator chose Skip; 0 when the window closed
    // otherwise, when a check with messages found nothing newer, or when the reply is no XML
    // document; -1 when no entry decided. `skippedBuild` of 1 or more replaces the running
    // build as the baseline. A quiet check shows no messages, but it does show the window.
    // Throws UpdateCheckFailure when the server's address is refused, when no complete reply
    // came back (no connection, a reply cut short, a time-out) or an entry has an empty element.
    qint32 checkForNewVersion(bool quiet, qint32 skippedBuild);

    // The version of this update check itself, not of the application.
    static QString version() { return QStringLiteral("1.4.0"); }

    // Without dialogs the check shows no messages; without a window it offers nothing.
    void setDialogs(Dialogs* dialogs) { mDialogs = dialogs; }
    void setOfferWindow(OfferWindow window) { mOfferWindow = std::move(window); }
    void setFetchLimits(const UpdateFetcher::Limits& limits) { mLimits = limits; }
    // Where the installer is saved; empty means the temporary-files folder.
    void setDownloadLocation(const QString& folder) { mDownloadLocation = folder; }
    // Save the installer under the last segment of its URL instead of "MacInstaller.dmg".
    void setUseActualFilename(bool useActual) { mUseActualFilename = useActual; }

private:
    VersionChecker();

    void tellMostRecentVersion(bool quiet);

    QString mAppName;
    QPixmap mLogo;
    QString mServerAddress;
    UpdateFetcher::Limits mLimits;
    Dialogs* mDialogs = nullptr;
    OfferWindow mOfferWindow;
    QString mDownloadLocation;
    bool mUseActualFilename = false;
};
