#pragma once

#include <QByteArray>
#include <QString>

// What the build fixes for the update check: where the update server is and which key the
// installers are signed with (the TAVREL_UPDATE_* cache variables).
class UpdateDefaults {
public:
    // The update server's base address, without a trailing "/".
    static QString baseUrl();
    // The raw 32-byte Ed25519 public key of our release signing.
    static QByteArray publicKey();
};
