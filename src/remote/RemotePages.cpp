/*
 * Maps the three paths the server answers, "/", "/style.css" and "/app.js", to the bytes of files
 * built in under ":/remote/" and to the content type each is sent with. "/" serves index.html.
 */
#include "remote/RemotePages.h"

#include <QFile>

namespace {
QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/remote/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
} // namespace

// Builds the map afresh on each call, reading the resources again each time.
QMap<QString, RemoteServer::Page> RemotePages::bundled() {
    return {
        {QStringLiteral("/"),
         {resource(QStringLiteral("index.html")), QByteArrayLiteral("text/html; charset=utf-8")}},
        {QStringLiteral("/style.css"),
         {resource(QStringLiteral("style.css")), QByteArrayLiteral("text/css; charset=utf-8")}},
        {QStringLiteral("/app.js"),
         {resource(QStringLiteral("app.js")), QByteArrayLiteral("text/javascript; charset=utf-8")}},
    };
}
