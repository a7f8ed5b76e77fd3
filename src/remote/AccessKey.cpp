#include "remote/AccessKey.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <array>

namespace AccessKey {

namespace {
constexpr qsizetype kKeyBytes = 16;

QString encoded(const QByteArray& raw) {
    return QString::fromLatin1(
        raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
} // namespace

QString make() {
    std::array<quint32, 4> bits{};
    // The operating system's generator (getrandom on Linux): fit for secrets, unlike the
    // seeded generators.
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    static_assert(sizeof bits == kKeyBytes);
    return encoded(QByteArray(reinterpret_cast<const char*>(bits.data()), sizeof bits));
}

QString sessionToken(const QString& key) {
    // Keyed by the access key itself: without it, neither the token nor its stored fingerprint
    // leads to the other.
    return encoded(
        QMessageAuthenticationCode::hash("tavrel-session", key.toUtf8(), QCryptographicHash::Sha256)
            .left(kKeyBytes));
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
