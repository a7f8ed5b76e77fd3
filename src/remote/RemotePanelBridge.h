#pragma once

#include "remote/RemoteClients.h"
#include "remote/RemoteMessage.h"
#include "remote/RemoteState.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class ControlPanel;

// The remote pages as a second view of the panel model. A page that joins gets the whole
// state; every change of the model, from whichever surface, reaches every page, once per turn
// of the event loop; a page's press runs the same handler as the operator's click in the
// window, so the device gets the same bytes and the same rows are stored.
class RemotePanelBridge : public QObject {
    Q_OBJECT

public:
    // `desktopBusy` says whether the desktop shows a modal dialog now: while it does, the
    // operator at the computer is being asked something and no page may act behind the question.
    RemotePanelBridge(ControlPanel& panel, RemoteClients clients, std::function<bool()> desktopBusy,
                      QObject* parent = nullptr);

    // {"state": {...}}, as a page gets it.
    QByteArray stateMessage() const;

public slots:
    void clientJoined(int client);
    void clientLeft(int client);
    void messageReceived(int client, const QByteArray& message);

private:
    void broadcastSoon();
    void broadcastState();
    // Each returns why the page's message was refused, or nothing once it has run.
    std::optional<QString> run(const RemoteMessage::Reading& reading);
    std::optional<QString> press(const QString& name);
    std::optional<QString> choose(const QString& name, int row);
    std::optional<QString> recall(qint64 scene);

    ControlPanel& mPanel;
    RemoteState mState;
    RemoteClients mClients;
    std::function<bool()> mDesktopBusy;
    QSet<int> mPages;
    bool mBroadcastDue = false;
};
