#pragma once

#include <QNetworkRequest>
#include <QUrl>

class QNetworkAccessManager;

// Which addresses the update check and the installer download may use. Whatever comes from
// there decides what runs on the operator's machine, so it comes over https; plain http is
// accepted only from this machine's own loopback address, where our tests serve it.
class UpdateUrlPolicy {
public:
    static bool allows(const QUrl& url);
    static bool isLoopback(const QUrl& url);

    // A GET request whose redirects wait for the caller to check them with allows() (answer
    // with redirectAllowed(), or abort the reply).
    static QNetworkRequest request(const QUrl& url);
    // A proxy would turn "this machine" into someone else's; loopback addresses go direct.
    static void routeDirectWhenLoopback(QNetworkAccessManager& manager, const QUrl& url);
};
