#pragma once

#include "../model/ModelFixture.h"
#include "remote/RemotePanelBridge.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <ostream>
#include <utility>

// A page's JSON as it would read it, in failure messages.
inline void PrintTo(const QJsonObject& object, std::ostream* out) {
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
inline void PrintTo(const QJsonArray& array, std::ostream* out) {
    *out << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

// The open pages as the server would see them: what went to one page and what went to all.
struct RecordingClients {
    QList<std::pair<int, QByteArray>> sent;
    QList<QByteArray> broadcasts;

    RemoteClients clients() {
        return {[this](int client, const QByteArray& message) {
                    sent.append({client, message});
                },
                [this](const QByteArray& message) { broadcasts.append(message); }};
    }
    void clear() {
        sent.clear();
        broadcasts.clear();
    }
};

// The panel model of a first start, with the remote pages' bridge over it.
class BridgeFixture : public ModelFixture {
protected:
    void startBridge() {
        startWithNewSettingsFile();
        attachBridge();
    }
    // A bridge over the panel as it is now; call again after a restart.
    void attachBridge() {
        bridge = std::make_unique<RemotePanelBridge>(*panel, pages.clients(),
                                                     [this] { return desktopBusy; });
    }
    // The turn of the event loop after the model's changes.
    static void settle() { QCoreApplication::sendPostedEvents(); }
    void receive(int client, const QByteArray& message) {
        bridge->messageReceived(client, message);
    }

    static QJsonObject json(const QByteArray& message) {
        return QJsonDocument::fromJson(message).object();
    }
    static QJsonObject stateIn(const QByteArray& message) {
        return json(message).value(QLatin1String("state")).toObject();
    }
    static QJsonObject control(const QJsonObject& state, const QString& name) {
        return state.value(QLatin1String("controls")).toObject().value(name).toObject();
    }
    // Every table the panel stores into, so that a test sees any row a press stored.
    QList<QList<QStringList>> storedRows() const {
        QList<QList<QStringList>> tables;
        for (const char* table : {"Video", "Audio", "PortZone", "SerialPortLocation"})
            tables << rows(QString::fromLatin1(table));
        return tables;
    }

    RecordingClients pages;
    bool desktopBusy = false;
    std::unique_ptr<RemotePanelBridge> bridge;
};
