#include "remote/CertificateFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <optional>

namespace CertificateFiles {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

std::optional<QByteArray> contents(const QString& path, QString& problem, const QString& what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("The %1 file %2 cannot be read: %3.")
                      .arg(what, path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// A passphrase-protected key says so in its PEM header, in the old form and in PKCS #8 alike.
bool isProtected(const QByteArray& pem) {
    static const QRegularExpression header(
        QStringLiteral("^(-----BEGIN ENCRYPTED PRIVATE KEY-----|Proc-Type: *4, *ENCRYPTED)"),
        QRegularExpression::MultilineOption);
    return header.match(QString::fromLatin1(pem)).hasMatch();
}

QSslKey privateKeyOf(const QByteArray& pem) {
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            return key;
    }
    return {};
}

// Qt has no way to tell which certificate a private key belongs to; OpenSSL compares the
// certificate's public key with the public half of the private one.
bool belongTogether(const QSslCertificate& certificate, const QSslKey& key) {
    const QByteArray certificateDer = certificate.toDer();
    const QByteArray keyDer = key.toDer();
    auto* certificateBytes = reinterpret_cast<const unsigned char*>(certificateDer.constData());
    auto* keyBytes = reinterpret_cast<const unsigned char*>(keyDer.constData());
    const std::unique_ptr<X509, CertificateFree> x509(
        d2i_X509(nullptr, &certificateBytes, certificateDer.size()));
    const std::unique_ptr<EVP_PKEY, KeyFree> privateKey(
        d2i_AutoPrivateKey(nullptr, &keyBytes, keyDer.size()));
    return x509 && privateKey && EVP_PKEY_eq(X509_get0_pubkey(x509.get()), privateKey.get()) == 1;
}

} // namespace

QString dateText(const QDateTime& moment) {
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

Loaded load(const QString& certificateFile, const QString& keyFile, const QDateTime& now) {
    Loaded loaded;
    QString& problem = loaded.problem;
    const auto certificatePem = contents(certificateFile, problem, QStringLiteral("certificate"));
    if (!certificatePem)
        return loaded;
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromData(*certificatePem, QSsl::Pem);
    if (certificates.isEmpty()) {
        problem = QStringLiteral("The certificate file %1 holds no PEM certificate.")
                      .arg(certificateFile);
        return loaded;
    }
    const QSslCertificate& certificate = certificates.first();
    if (now < certificate.effectiveDate()) {
        problem = QStringLiteral("The certificate in %1 is not valid before %2.")
                      .arg(certificateFile, dateText(certificate.effectiveDate()));
        return loaded;
    }
    if (now > certificate.expiryDate()) {
        problem = QStringLiteral("The certificate in %1 expired on %2.")
                      .arg(certificateFile, dateText(certificate.expiryDate()));
        return loaded;
    }

    const auto keyPem = contents(keyFile, problem, QStringLiteral("private key"));
    if (!keyPem)
        return loaded;
    if (isProtected(*keyPem)) {
        problem = QStringLiteral("The private key in %1 is protected by a passphrase; the remote "
                                 "panel needs the key without one.")
                      .arg(keyFile);
        return loaded;
    }
    const QSslKey key = privateKeyOf(*keyPem);
    if (key.isNull()) {
        problem = QStringLiteral("The private key file %1 holds no PEM private key (RSA or EC).")
                      .arg(keyFile);
        return loaded;
    }
    if (!belongTogether(certificate, key)) {
        problem = QStringLiteral("The private key in %1 does not belong to the certificate in %2.")
                      .arg(keyFile, certificateFile);
        return loaded;
    }
    loaded.certificate = certificate;
    loaded.key = key;
    return loaded;
}

} // namespace CertificateFiles
