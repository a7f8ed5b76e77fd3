#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Checks that a downloaded installer is the one our release signing signed: an Ed25519
// signature over the whole file, as base64 in the update document.
class InstallerSignature {
public:
    // `publicKey` is the 32 raw bytes of the key; blanks and line breaks in the base64 are
    // allowed, since the signature may be wrapped in the document.
    static bool verify(QByteArrayView data, const QString& signatureBase64,
                       const QByteArray& publicKey);
    static bool verifyFile(const QString& path, const QString& signatureBase64,
                           const QByteArray& publicKey);
};
