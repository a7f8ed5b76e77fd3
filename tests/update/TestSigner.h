#pragma once

#include <QByteArray>
#include <QString>

typedef struct evp_pkey_st EVP_PKEY;

// An Ed25519 key pair made for one test and forgotten with it: installers are signed here the
// way our release signing signs them, without any real private key near the tests.
class TestSigner {
public:
    TestSigner();
    ~TestSigner();
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    // The 32 raw bytes of the public key.
    QByteArray publicKey() const;
    // The signature of `data`, as base64.
    QString sign(const QByteArray& data) const;

private:
    EVP_PKEY* mKey;
};
