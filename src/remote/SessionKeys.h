#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

// The sessions the remote panel's pages hold, as the cookie tokens handed out for a right key.
// They live only in memory, so a restart of the panel asks every page for the key again, and
// there are only so many: a flood of logins forgets the oldest rather than growing without end.
class SessionKeys {
public:
    static constexpr qsizetype kMaxSessions = 256;

    // A fresh token for a page that has just shown the right key.
    QByteArray open();
    bool isKnown(const QByteArray& token) const;
    void forgetAll();

private:
    QList<QByteArray> mOrder;
    QSet<QByteArray> mTokens;
};
