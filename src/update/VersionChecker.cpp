/*
 * Fetches the update document from the server address plus a fixed name, turns how the fetch ended
 * into either a thrown UpdateCheckFailure or a body for UpdateDocument::decide, and maps the
 * decision to the number returned. Messages go through the dialogs and the offer through the
 * window callback, both set before the call; when either is absent, its step is skipped.
 */
#include "update/VersionChecker.h"

#include "platform/Dialogs.h"
#include "update/AppVersion.h"
#include "update/UpdateCheckFailure.h"
#include "update/UpdateDocument.h"

VersionChecker::VersionChecker() = default;

VersionChecker::VersionChecker(const QString& appName, const QString& serverAddress,
                               const QPixmap& logo)
    : mAppName(appName), mLogo(logo), mServerAddress(serverAddress) {}

qint32 VersionChecker::checkForNewVersion(bool quiet, qint32 skippedBuild) {
    const QUrl url(mServerAddress + QLatin1String(kDocumentName));
    UpdateFetcher fetcher(mLimits);
    const UpdateFetcher::Reply reply = fetcher.get(url);

    using Ending = UpdateFetcher::Ending;
    switch (reply.ending) {
    case Ending::Refused:
        throw UpdateCheckFailure("the update server's address is not https");
    case Ending::Unreachable:
    case Ending::Silent:
    case Ending::TooSlow:
        // No whole reply came back; telling the operator he is up to date would be a guess.
        throw UpdateCheckFailure("no complete reply from the update server");
    case Ending::Finished:
    case Ending::TooLarge:
        break;
    }
    // Past the size limit the reply counts as no document at all.
    const bool usable = reply.ending == Ending::Finished;

    // A skipped build of 1 or more becomes the baseline, so with skippedBuild 812, decide compares
    // against 812 instead of the running build; 0 or a negative value falls back to the running
    // build.
    const qint32 baseline = skippedBuild >= 1 ? skippedBuild : AppVersion::running().buildNumber;
    const UpdateDocument::Decision decision =
        UpdateDocument::decide(usable ? reply.body : QByteArray(), mAppName, baseline, quiet);

    using Outcome = UpdateDocument::Outcome;
    switch (decision.outcome) {
    case Outcome::Unparsable:
    case Outcome::UpToDate:
        // A reply that cannot be parsed is reported like an up-to-date one, so a check with
        // messages tells the operator they have the most recent version.
        tellMostRecentVersion(quiet);
        return 0;
    case Outcome::EmptyElement:
        throw UpdateCheckFailure("an entry of the update document has an empty element");
    case Outcome::Offer: {
        if (!mOfferWindow)
            return 0;
        const UpdateOffer offer{.entry = decision.entry,
                                .appName = mAppName,
                                .logo = mLogo,
                                .downloadLocation = mDownloadLocation,
                                .useActualFilename = mUseActualFilename,
                                .serverAddress = mServerAddress};
        // Skip returns the offered build number, a value a later call can pass as skippedBuild;
        // any other way of closing the window gives 0.
        return mOfferWindow(offer) ? decision.entry.buildVersion : 0;
    }
    case Outcome::NoEntry:
        break;
    }
    // Only NoEntry breaks out of the switch to reach -1; every other outcome returns or throws
    // above.
    return -1;
}

void VersionChecker::tellMostRecentVersion(bool quiet) {
    if (!quiet && mDialogs)
        mDialogs->message(QLatin1String(kMostRecentVersion) + mAppName + QLatin1Char('.'));
}
