#pragma once

#include <QNetworkRequest>
#include <QUrl>

class QNetworkAccessManager;

// Which addresses the update check and the installer download may use. Whatever comes from
// there decides what runs on the operator's machine, so it comes over https. Plain http is
// accepted only where the build itself points the update server at this machine's loopback
// address over plain http, as our tests do; a server never earns it by redirecting.
class UpdateUrlPolicy {
public:
    // `updateServer` is the update server's base address as the build (or a test) set it.
    explicit UpdateUrlPolicy(const QUrl& updateServer);

    // An address the update server's configuration or its document names.
    bool allows(const QUrl& url) const;
    // An address a server redirected us to: https only.
    static bool allowsRedirect(const QUrl& target);
    static bool isLoopback(const QUrl& url);

    // A GET request whose redirects wait for the caller to check them with allowsRedirect()
    // (answer with redirectAllowed(), or abort the reply).
    static QNetworkRequest request(const QUrl& url);
    // A proxy would turn "this machine" into someone else's; loopback addresses go direct.
    static void routeDirectWhenLoopback(QNetworkAccessManager& manager, const QUrl& url);

private:
    static bool isHttps(const QUrl& url);
    static bool isLoopbackHttp(const QUrl& url);

    bool mLoopbackHttpAllowed;
};
