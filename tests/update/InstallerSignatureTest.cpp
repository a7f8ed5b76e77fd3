/*
 * Checks InstallerSignature against signatures made by TestSigner. verify is run over a table of
 * in-memory cases, and verifyFile over an installer written to a temporary folder. Each failing
 * case changes one thing from the passing one: the data, the signature text or the key. A wrong
 * result therefore names what broke it.
 */
#include "update/InstallerSignature.h"

#include "TestSigner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(InstallerSignatureTest, OnlyTheSignedBytesUnderOurKeyPass) {
    const TestSigner signer;
    const TestSigner stranger;
    // A 16-byte phrase repeated 100 times gives 1600 bytes, so offset 700 lies well inside the
    // data.
    const QByteArray installer = QByteArray("installer image ").repeated(100);
    const QString signature = signer.sign(installer);
    QByteArray tampered = installer;
    // Flipping the lowest bit of one byte changes the data by a single bit and keeps its length.
    tampered[700] = static_cast<char>(tampered[700] ^ 0x01);
    QString wrapped = signature;
    // A line break and spaces in the middle of the text, as in a signature wrapped in a document;
    // its case still expects verify to pass.
    wrapped.insert(40, "\r\n  ");

    struct Case {
        const char* name;
        QByteArray data;
        QString signature;
        QByteArray key;
        bool passes;
    };
    const QList<Case> cases = {
        {"signed", installer, signature, signer.publicKey(), true},
        {"signed, the signature wrapped in the document", installer, wrapped, signer.publicKey(),
         true},
        {"one bit changed", tampered, signature, signer.publicKey(), false},
        {"one byte cut off", installer.chopped(1), signature, signer.publicKey(), false},
        {"signed by another key", installer, stranger.sign(installer), signer.publicKey(), false},
        {"no signature", installer, "", signer.publicKey(), false},
        {"a signature that is not base64", installer, "not*base64!", signer.publicKey(), false},
        {"a signature cut short", installer, signature.left(40), signer.publicKey(), false},
        {"no key", installer, signature, {}, false},
    };
    // The case name goes into the failure message, so a wrong result says which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(InstallerSignature::verify(c.data, c.signature, c.key), c.passes) << c.name;
}

TEST(InstallerSignatureTest, AFileIsCheckedWhole) {
    const TestSigner signer;
    const QTemporaryDir folder;
    const QByteArray installer = QByteArray(300000, 'i');
    const QString path = folder.filePath("MacInstaller.dmg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(installer);
    file.close();

    EXPECT_TRUE(InstallerSignature::verifyFile(path, signer.sign(installer), signer.publicKey()));
    // The signature covers all but the last byte, so this passes only if verifyFile reads the file
    // to its end.
    EXPECT_FALSE(InstallerSignature::verifyFile(path, signer.sign(installer.left(299999)),
                                                signer.publicKey()));
    // A path that does not exist must fail even with a signature that is valid for the data.
    EXPECT_FALSE(InstallerSignature::verifyFile(folder.filePath("missing.dmg"),
                                                signer.sign(installer), signer.publicKey()));
}

} // namespace
