/*
 * Turns the build's configured server address and base64 public key into runtime values.
 */
#include "update/UpdateDefaults.h"

#include "UpdateBuildConfig.h"

QString UpdateDefaults::baseUrl() {
    return QStringLiteral(TAVREL_UPDATE_BASE_URL);
}

QByteArray UpdateDefaults::publicKey() {
    return QByteArray::fromBase64(QByteArrayLiteral(TAVREL_UPDATE_PUBLIC_KEY));
}
