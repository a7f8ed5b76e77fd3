#pragma once

#include <QDateTime>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// The operator's own certificate and private key for serving the panel over https, read from
// the PEM files they chose. Everything that would make a browser's connection fail is found
// here, when the files are chosen or the panel starts, not by a phone at the venue.
namespace CertificateFiles {

struct Loaded {
    QSslCertificate certificate;
    QSslKey key;
    // One sentence that names the file at fault; empty when both can be used.
    QString problem;
};

// The certificate in `certificateFile` and its private key in `keyFile` (RSA or EC, without a
// passphrase), when the key belongs to the certificate and `now` lies within its dates.
Loaded load(const QString& certificateFile, const QString& keyFile, const QDateTime& now);

// "2026-03-02 12:00 UTC": how the panel names a certificate's dates.
QString dateText(const QDateTime& moment);

} // namespace CertificateFiles
