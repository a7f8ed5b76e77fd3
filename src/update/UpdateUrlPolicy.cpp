/*
 * Decides which update addresses are acceptable. https with a host is always allowed, and plain
 * http to a literal loopback address only when the configured server is itself one; redirects get
 * https only. It also builds requests whose redirects wait for the caller's check, and chooses the
 * proxy for each target.
 */
#include "update/UpdateUrlPolicy.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

// The loopback-http allowance is fixed once, from the configured server, and never changes for
// later URLs.
UpdateUrlPolicy::UpdateUrlPolicy(const QUrl& updateServer)
    : mLoopbackHttpAllowed(isLoopbackHttp(updateServer)) {}

bool UpdateUrlPolicy::allows(const QUrl& url) const {
    return isHttps(url) || (mLoopbackHttpAllowed && isLoopbackHttp(url));
}

bool UpdateUrlPolicy::allowsRedirect(const QUrl& target) {
    return isHttps(target);
}

bool UpdateUrlPolicy::isLoopback(const QUrl& url) {
    // Addresses only: a name such as "localhost" is whatever the resolver says it is.
    return QHostAddress(url.host()).isLoopback();
}

QNetworkRequest UpdateUrlPolicy::request(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

void UpdateUrlPolicy::routeDirectWhenLoopback(QNetworkAccessManager& manager, const QUrl& url) {
    // setProxy applies to the manager's later requests, so it is set for each target before the
    // request is made.
    manager.setProxy(isLoopback(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                     : QNetworkProxy(QNetworkProxy::DefaultProxy));
}

bool UpdateUrlPolicy::isHttps(const QUrl& url) {
    // The scheme is compared ignoring case; an https URL without a host is refused.
    return url.isValid() && !url.host().isEmpty() &&
           url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool UpdateUrlPolicy::isLoopbackHttp(const QUrl& url) {
    return url.isValid() && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
           isLoopback(url);
}
