#pragma once

#include "BrowserPage.h"
#include "HeadlessBrowser.h"
#include "PanelFixture.h"
#include "PseudoTerminal.h"
#include "remote/RemoteServer.h"

#include <QSize>
#include <QUrl>
#include <chrono>
#include <memory>

// The panel as the program runs it, with its serial port on a pseudo-terminal whose far end the
// test reads, the remote panel switched on, and a headless browser to open its page.
class RemotePageFixture : public PanelFixture {
protected:
    static constexpr QSize kPhone{390, 844};
    static constexpr QSize kTablet{1024, 768};

    RemotePageFixture();
    void SetUp() override;

    RemotePanelService& service() { return remote->service(); }
    // The address in the QR code: this machine's loopback, the port and the key.
    QUrl pageAddress() const;
    // A new tab that opened the page with the key and drew the panel's first state.
    std::unique_ptr<BrowserPage> openPanelPage(QSize viewport = kPhone);

    // What the device receives, waiting until there are at least `count` bytes (and any more
    // that came with them).
    QByteArray deviceReceives(qsizetype count,
                              std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Everything the device receives until the line has been quiet for a while.
    QByteArray deviceReceivesUntilQuiet();

    // Conditions on the page, in its own terms.
    static QString pressed(const QString& name) {
        return BrowserPage::button(name) +
               QStringLiteral("?.getAttribute('aria-pressed') === 'true'");
    }
    static QString notPressed(const QString& name) {
        return BrowserPage::button(name) +
               QStringLiteral("?.getAttribute('aria-pressed') === 'false'");
    }

    PseudoTerminal device;
    HeadlessBrowser browser;
};
