/*
 * Tests that PageAddress::of builds the URL a page opens, carrying host, port and key, and that
 * reachable() offers only addresses other machines can use.
 */
#include "remote/PageAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(PageAddressTest, TheAddressToOpenCarriesHostPortAndKey) {
    const struct {
        const char* host;
        quint16 port;
        bool secure;
        const char* address;
    } cases[] = {
        {"192.168.1.20", 8770, false, "http://192.168.1.20:8770/?key=Ab-_9xYz0123456789abcd"},
        {"2001:db8::20", 8770, false, "http://[2001:db8::20]:8770/?key=Ab-_9xYz0123456789abcd"},
        {"10.0.0.5", 1024, true, "https://10.0.0.5:1024/?key=Ab-_9xYz0123456789abcd"},
    };
    // The IPv6 host goes inside brackets so its colons are not read as the port; secure picks
    // https over http.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.host);
        EXPECT_EQ(PageAddress::of(QHostAddress(QString::fromLatin1(each.host)), each.port,
                                  "Ab-_9xYz0123456789abcd", each.secure)
                      .toString(),
                  QString::fromLatin1(each.address));
    }
}

TEST(PageAddressTest, OnlyAddressesOtherMachinesCanReachAreOffered) {
    // reachable() may list nothing on a machine with no network, and then nothing is checked.
    for (const QHostAddress& address : PageAddress::reachable()) {
        SCOPED_TRACE(address.toString().toStdString());
        EXPECT_FALSE(address.isLoopback());
        EXPECT_FALSE(address.isLinkLocal());
        EXPECT_FALSE(address.isNull());
    }
}

} // namespace
