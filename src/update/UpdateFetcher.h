#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>

// The synchronous GET of the update document. The caller (start-up or the menu command) waits
// for the answer on the user-interface thread; the operator's clicks and keys wait too.
class UpdateFetcher {
public:
    struct Limits {
        // The wait ends when this long passes without new data or a change of the connection;
        // what has arrived by then is the reply.
        std::chrono::milliseconds inactivity{5000};
        // A server that keeps trickling would otherwise hold start-up for ever.
        std::chrono::milliseconds overall{30000};
        // The update document is a few kilobytes; anything this large is not one.
        qint64 maxBytes = 1024 * 1024;
    };

    enum class Ending {
        // The server finished its reply.
        Finished,
        // Nothing or only part of a reply arrived: the connection was refused or broke off, the
        // name did not resolve, the TLS handshake failed. The body is empty.
        Unreachable,
        // The inactivity limit passed; the body is what arrived before.
        Silent,
        // The overall limit passed while data was still coming.
        TooSlow,
        // The reply announced or delivered more than maxBytes.
        TooLarge,
        // The address is not one UpdateUrlPolicy allows, or it redirected to one that is not
        // https.
        Refused,
    };

    struct Reply {
        Ending ending = Ending::Finished;
        QByteArray body;
    };

    UpdateFetcher();
    explicit UpdateFetcher(Limits limits);

    // `url` is the update server's base address, as configured, with the document's name.
    Reply get(const QUrl& url);

private:
    Limits mLimits;
    QNetworkAccessManager mManager;
};
