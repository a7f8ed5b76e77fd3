#include "remote/SessionKeys.h"

#include "remote/AccessKey.h"

QByteArray SessionKeys::open() {
    // A session token is as hard to guess as the access key itself.
    const QByteArray token = AccessKey::make().toLatin1();
    if (mOrder.size() >= kMaxSessions)
        mTokens.remove(mOrder.takeFirst());
    mOrder.append(token);
    mTokens.insert(token);
    return token;
}

bool SessionKeys::isKnown(const QByteArray& token) const {
    return !token.isEmpty() && mTokens.contains(token);
}

void SessionKeys::forgetAll() {
    mOrder.clear();
    mTokens.clear();
}
