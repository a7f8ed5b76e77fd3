#include "remote/AccessKey.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace AccessKey {

QString make() {
    std::array<quint32, 4> bits{};
    // The operating system's generator (getrandom on Linux): fit for secrets, unlike the
    // seeded generators.
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    const QByteArray raw(reinterpret_cast<const char*>(bits.data()), sizeof bits);
    return QString::fromLatin1(
        raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray fingerprint(const QString& key) {
    return QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
}

bool matches(const QString& key, const QByteArray& expected) {
    // Fingerprints of equal length whatever was typed, compared over every byte: the time taken
    // says nothing about how much of a guess was right.
    const QByteArray given = fingerprint(key);
    if (expected.size() != given.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given.at(i) ^ expected.at(i));
    return difference == 0;
}

} // namespace AccessKey
