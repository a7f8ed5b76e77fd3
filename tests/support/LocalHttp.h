#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>
#include <memory>

// The remote panel's server as a page on this machine meets it.
namespace LocalHttp {

// A port nobody listens on right now.
inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// A request for exactly what the server says: no redirect followed, no cookie kept or added by
// Qt's client, only `cookie` when there is one.
inline QNetworkRequest request(const QUrl& address, const QByteArray& cookie = {}) {
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie);
    return request;
}

// Sends a GET and waits for the whole answer.
inline std::unique_ptr<QNetworkReply> get(QNetworkAccessManager& network,
                                          const QNetworkRequest& request) {
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    return reply;
}

// The status the server on `port` answers a page's key with; 0 when nothing answers.
inline int statusForKey(QNetworkAccessManager& network, quint16 port, const QString& key) {
    const auto reply = get(
        network, request(QUrl(QStringLiteral("http://127.0.0.1:%1/?key=%2").arg(port).arg(key))));
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace LocalHttp
