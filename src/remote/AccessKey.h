#pragma once

#include <QByteArray>
#include <QString>

// The remote panel's access key: 128 random bits that a page must show before it gets anything.
// Only the key's fingerprint is ever kept; the key itself lives in the address the operator hands
// out and, for this run, in the Remote Panel window that shows it.
namespace AccessKey {

// A new key from the system's cryptographic generator, as 22 characters of base64url.
QString make();
// What the settings file keeps of a key: its SHA-256.
QByteArray fingerprint(const QString& key);
// The session cookie's token for a page that showed the key: as hard to guess as the key (128
// bits), telling nothing of it, and the same whenever the key is shown, so that it can be handed
// out again after a restart, when the key is known only by its fingerprint.
QString sessionToken(const QString& key);
// Whether the key has this fingerprint, in a time that does not tell where the two differ.
bool matches(const QString& key, const QByteArray& fingerprint);

} // namespace AccessKey
