/*
 * Checks an Ed25519 signature over a byte range or over a file using OpenSSL's one-shot verify.
 * The file variant maps the file into memory when it can and passes the bytes to the same check. A
 * malformed key or signature, an OpenSSL failure or a mismatch all give false rather than an
 * error.
 */
#include "update/InstallerSignature.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {

// Raw Ed25519 public keys are 32 bytes and signatures 64 bytes, so any other size is refused
// before OpenSSL is called.
constexpr qsizetype kKeySize = 32;
constexpr qsizetype kSignatureSize = 64;

// These deleters free the key and the context on every return path of verify.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

QByteArray decodedSignature(const QString& base64) {
    QByteArray compact = base64.toLatin1();
    // Blanks are stripped first so that a wrapped signature still decodes. Any other stray
    // character makes the strict decode fail and gives an empty array, which then fails the size
    // check.
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

} // namespace

bool InstallerSignature::verify(QByteArrayView data, const QString& signatureBase64,
                                const QByteArray& publicKey) {
    const QByteArray signature = decodedSignature(signatureBase64);
    if (signature.size() != kSignatureSize || publicKey.size() != kKeySize)
        return false;

    const std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()),
        static_cast<size_t>(publicKey.size())));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!key || !context)
        return false;
    // Ed25519 hashes inside the signature scheme: no digest of our own, and the whole message in
    // one call.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(),
                            reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<size_t>(data.size())) == 1;
}

bool InstallerSignature::verifyFile(const QString& path, const QString& signatureBase64,
                                    const QByteArray& publicKey) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Mapping is not attempted for an empty file; it is checked as an empty message.
    if (file.size() == 0)
        return verify({}, signatureBase64, publicKey);
    // Installers run to hundreds of megabytes; mapping spares reading them into memory.
    if (const uchar* bytes = file.map(0, file.size())) {
        return verify(QByteArrayView(reinterpret_cast<const char*>(bytes), file.size()),
                      signatureBase64, publicKey);
    }
    // When mapping fails, the whole file is read into memory instead.
    return verify(file.readAll(), signatureBase64, publicKey);
}
