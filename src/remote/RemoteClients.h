#pragma once

#include <QByteArray>
#include <functional>

// The open pages as the bridge reaches them: one page by the number the server gave it, or all
// at once. The server's own send and broadcast fit here as they are.
struct RemoteClients {
    std::function<void(int client, const QByteArray& message)> send;
    std::function<void(const QByteArray& message)> broadcast;
};
