#pragma once

#include <QDateTime>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A self-signed certificate for 127.0.0.1, made afresh for the test that asks for it, so that
// the loopback server can speak https without any real key near the tests.
class TestCertificate {
public:
    // Valid from an hour ago to a day from now.
    TestCertificate();
    TestCertificate(const QDateTime& notBefore, const QDateTime& notAfter,
                    QSsl::KeyAlgorithm algorithm = QSsl::Ec);

    // The certificate and its key as an operator hands them over: two PEM files.
    struct PemFiles {
        QString certificate;
        QString key;
    };
    // Writes panel.crt and panel.key into `folder`.
    PemFiles writePemFiles(const QString& folder) const;

    const QSslCertificate& certificate() const { return mCertificate; }
    const QSslKey& key() const { return mKey; }

private:
    QSslCertificate mCertificate;
    QSslKey mKey;
};
