/*
 * Builds a fresh self-signed X.509 certificate and key with OpenSSL. Both are handed to Qt by
 * writing them as PEM into memory and parsing that text back. Any OpenSSL failure ends the process
 * with qFatal rather than leaving a half-made certificate. writePemFiles then writes the stored
 * PEM text to two files in a folder.
 */
#include "TestCertificate.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <utility>

namespace {

// Deleters for unique_ptr, so each OpenSSL object is freed when the constructor returns.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ExtensionFree {
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

// Runs a PEM writer into a memory BIO and copies the result out. write must return 1 on success,
// as the PEM_write_bio functions do. The QByteArray copies the data before the BIO is freed.
template <typename Write> QByteArray pem(Write write) {
    const std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        qFatal("TestCertificate: OpenSSL could not write PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

} // namespace

TestCertificate::TestCertificate()
    : TestCertificate(QDateTime::currentDateTimeUtc().addSecs(-3600),
                      QDateTime::currentDateTimeUtc().addDays(1)) {}

TestCertificate::TestCertificate(const QDateTime& notBefore, const QDateTime& notAfter,
                                 QSsl::KeyAlgorithm algorithm) {
    // Only QSsl::Rsa gives a 2048-bit RSA key; any other value, the default Ec included, gives an
    // EC key on curve P-256.
    const std::unique_ptr<EVP_PKEY, KeyFree> key(
        algorithm == QSsl::Rsa ? EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048})
                               : EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    const std::unique_ptr<X509, CertificateFree> certificate(X509_new());
    if (!key || !certificate)
        qFatal("TestCertificate: OpenSSL could not make a key or a certificate");

    // Each its own name: the client finds the certificate it trusts by the issuer's name, and
    // two servers alive at once must not be taken for one another.
    static std::atomic<long> made = 0;
    // The counter is shared by every constructor call. The first certificate gets number 1, so
    // both its serial number and the end of its common name are 1.
    const long number = ++made;
    const QByteArray commonName = "Tavrel test server " + QByteArray::number(number);

    // Version value 2 means X.509 v3, which extensions such as the alternative name need.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), number);
    ASN1_TIME_set(X509_getm_notBefore(certificate.get()), notBefore.toSecsSinceEpoch());
    ASN1_TIME_set(X509_getm_notAfter(certificate.get()), notAfter.toSecsSinceEpoch());
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.constData()), -1,
                               -1, 0);
    // Issuer set to the subject's own name; together with signing by its own key below, this makes
    // the certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);

    // Clients match an address against the alternative names, not the common name.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The same certificate serves as issuer and subject, and no request or revocation list is
    // given.
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    const std::unique_ptr<X509_EXTENSION, ExtensionFree> alternativeName(
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1"));
    // Signing comes after every field and the extension are set, since later changes would not be
    // covered by the signature.
    if (!alternativeName || X509_add_ext(certificate.get(), alternativeName.get(), -1) != 1 ||
        X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        qFatal("TestCertificate: OpenSSL could not sign the certificate");

    mCertificate = QSslCertificate(
        pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }), QSsl::Pem);
    // The key is written without a cipher or passphrase. The algorithm given to QSslKey must match
    // the key's type, which the same algorithm value chose above.
    mKey = QSslKey(pem([&](BIO* bio) {
                       return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr,
                                                       nullptr);
                   }),
                   algorithm, QSsl::Pem);
}

TestCertificate::PemFiles TestCertificate::writePemFiles(const QString& folder) const {
    // Fixed file names, so a second call on the same folder overwrites the earlier files.
    const PemFiles files{QDir(folder).filePath(QStringLiteral("panel.crt")),
                         QDir(folder).filePath(QStringLiteral("panel.key"))};
    for (const auto& [path, pem] :
         {std::pair{files.certificate, mCertificate.toPem()}, std::pair{files.key, mKey.toPem()}}) {
        QFile file(path);
        // A short write counts as a failure, just as a failed open does.
        if (!file.open(QIODevice::WriteOnly) || file.write(pem) != pem.size())
            qFatal("TestCertificate: cannot write %s", qPrintable(path));
    }
    return files;
}
