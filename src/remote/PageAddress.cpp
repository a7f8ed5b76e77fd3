#include "remote/PageAddress.h"

#include <QNetworkInterface>
#include <QUrlQuery>

namespace PageAddress {

QList<QHostAddress> reachable() {
    QList<QHostAddress> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            // A link-local address needs its interface named in the address, which no phone
            // can be told through a QR code.
            if (address.isLoopback() || address.isLinkLocal())
                continue;
            addresses << address;
        }
    }
    return addresses;
}

QUrl of(const QHostAddress& host, quint16 port, const QString& key, bool secure) {
    QUrl url;
    url.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
    // QUrl puts an IPv6 address in brackets itself.
    url.setHost(host.toString());
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), key);
    url.setQuery(query);
    return url;
}

} // namespace PageAddress
