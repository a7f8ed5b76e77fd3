/*
 * Builds the remote panel service from the session's settings and clock, then a bridge over the
 * panel model that reaches clients through the service's server. The server's join, leave and
 * message signals are wired to the bridge.
 */
#include "gui/RemotePanelSetup.h"

#include "device/PanelSession.h"
#include "model/ControlPanel.h"
#include "remote/RemoteServer.h"

#include <QApplication>

namespace {
// Two callbacks that hold the server by reference: one sends to a single client, the other
// broadcasts to all.
RemoteClients clientsOf(RemoteServer& server) {
    return {[&server](int client, const QByteArray& message) { server.send(client, message); },
            [&server](const QByteArray& message) { server.broadcast(message); }};
}
} // namespace

// mService is declared before mBridge, so it is built first and its server exists when the bridge
// takes it.
RemotePanelSetup::RemotePanelSetup(ControlPanel& panel)
    : mService(*panel.session().settings, *panel.session().settingsMessages,
               panel.session().platform().clock),
      mBridge(panel, clientsOf(mService.server()),
              // A question open on the desktop holds the pages back until it is answered.
              [] { return QApplication::activeModalWidget() != nullptr; }) {
    RemoteServer& server = mService.server();
    QObject::connect(&server, &RemoteServer::clientJoined, &mBridge,
                     &RemotePanelBridge::clientJoined);
    QObject::connect(&server, &RemoteServer::clientLeft, &mBridge, &RemotePanelBridge::clientLeft);
    QObject::connect(&server, &RemoteServer::messageReceived, &mBridge,
                     &RemotePanelBridge::messageReceived);
}
