#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>

// Where a phone on the venue's network finds the remote panel.
namespace PageAddress {

// This machine's addresses that other machines can reach: every running interface's IPv4
// addresses and its IPv6 ones beyond the link, loopback and link-local left out.
QList<QHostAddress> reachable();
// The address to open, key included: http://192.168.1.20:8770/?key=...
QUrl of(const QHostAddress& host, quint16 port, const QString& key, bool secure);

} // namespace PageAddress
