#pragma once

#include <QString>

// The values the version check reads from the entries of the update document.
struct UpdateEntry {
    qint32 majorVersion = 0;
    qint32 minorVersion = 0;
    qint32 bugVersion = 0;
    qint32 buildVersion = 0;
    QString downloadUrl;
    QString changes;
    // Base64 of the installer's Ed25519 signature.
    QString downloadSignature;

    // The offered version as the update window shows it: major.minor.bug.build.
    QString versionText() const;
};
