/*
 * Holds one freshly generated Ed25519 key from OpenSSL for as long as the object lives. It hands
 * out the raw public key and signs byte arrays with the private key, returning base64 text that
 * can go straight into a document's signature element. A failure in key generation or signing ends
 * the test run through qFatal.
 */
#include "TestSigner.h"

#include <QtGlobal>
#include <openssl/evp.h>

TestSigner::TestSigner() : mKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    if (!mKey)
        qFatal("TestSigner: OpenSSL could not make an Ed25519 key");
}

TestSigner::~TestSigner() {
    EVP_PKEY_free(mKey);
}

QByteArray TestSigner::publicKey() const {
    QByteArray key(32, '\0');
    size_t size = static_cast<size_t>(key.size());
    EVP_PKEY_get_raw_public_key(mKey, reinterpret_cast<unsigned char*>(key.data()), &size);
    key.truncate(static_cast<qsizetype>(size));
    return key;
}

QString TestSigner::sign(const QByteArray& data) const {
    QByteArray signature(64, '\0');
    size_t size = static_cast<size_t>(signature.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 signs in one shot, so no digest is named and the whole input goes to a single
    // EVP_DigestSign call.
    const bool signed_ =
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, mKey) == 1 &&
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size())) == 1;
    EVP_MD_CTX_free(context);
    if (!signed_)
        qFatal("TestSigner: OpenSSL could not sign");
    signature.truncate(static_cast<qsizetype>(size));
    return QString::fromLatin1(signature.toBase64());
}
