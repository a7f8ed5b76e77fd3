#include "UpdateUrlPolicy.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

bool UpdateUrlPolicy::allows(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(url));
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
    manager.setProxy(isLoopback(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                     : QNetworkProxy(QNetworkProxy::DefaultProxy));
}
