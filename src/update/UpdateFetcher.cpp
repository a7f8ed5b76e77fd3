#include "update/UpdateFetcher.h"

#include "update/UpdateUrlPolicy.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

UpdateFetcher::UpdateFetcher() = default;

UpdateFetcher::UpdateFetcher(Limits limits) : mLimits(limits) {}

UpdateFetcher::Reply UpdateFetcher::get(const QUrl& url) {
    // The document's address is the update server's own, as configured.
    if (!UpdateUrlPolicy(url).allows(url))
        return {Ending::Refused, {}};

    UpdateUrlPolicy::routeDirectWhenLoopback(mManager, url);
    const std::unique_ptr<QNetworkReply> reply(mManager.get(UpdateUrlPolicy::request(url)));

    Reply result;
    bool ended = false;
    QEventLoop loop;
    QTimer inactivity;
    QTimer overall;
    inactivity.setSingleShot(true);
    inactivity.setInterval(mLimits.inactivity);
    overall.setSingleShot(true);
    overall.setInterval(mLimits.overall);

    // The first reason to stop wins; aborting the reply afterwards reports "finished" as well.
    const auto end = [&](Ending ending) {
        if (ended)
            return;
        ended = true;
        result.ending = ending;
        loop.quit();
    };
    const auto take = [&] {
        result.body += reply->readAll();
        if (result.body.size() > mLimits.maxBytes)
            end(Ending::TooLarge);
    };
    const auto stillActive = [&] { inactivity.start(); };

    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (ended)
            return;
        stillActive();
        take();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] {
        if (ended)
            return;
        take();
        // Errors past the network's own are the server's answer (a 404 is a complete reply);
        // those below it mean the server's answer never arrived whole.
        const bool answered = reply->error() == QNetworkReply::NoError ||
                              reply->error() >= QNetworkReply::ContentAccessDenied;
        end(answered ? Ending::Finished : Ending::Unreachable);
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        stillActive();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > mLimits.maxBytes)
            end(Ending::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (!UpdateUrlPolicy::allowsRedirect(target)) {
            end(Ending::Refused);
            return;
        }
        stillActive();
        emit reply->redirectAllowed();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, stillActive);
    QObject::connect(reply.get(), &QNetworkReply::socketStartedConnecting, &loop, stillActive);
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, stillActive);
    QObject::connect(reply.get(), &QNetworkReply::encrypted, &loop, stillActive);
    QObject::connect(&inactivity, &QTimer::timeout, &loop, [&] { end(Ending::Silent); });
    QObject::connect(&overall, &QTimer::timeout, &loop, [&] { end(Ending::TooSlow); });

    inactivity.start();
    overall.start();
    // Timers and sockets go on; the operator's input waits in the queue until the check is over,
    // so no handler of the panel runs in the middle of it.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!reply->isFinished())
        reply->abort();
    if (result.ending != Ending::Finished && result.ending != Ending::Silent)
        result.body.clear();
    return result;
}
