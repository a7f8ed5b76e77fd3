/*
 * Turns scene collections into JSON text and back. write builds one object per scene and adds its
 * name. It wraps them in a root carrying SceneFileChecker's format and version, and adds
 * deviceState and serialPort only when the content has them. read parses with QJsonDocument and
 * turns a syntax error into a Problem located by line. It then leaves every further check and the
 * filling of the content to SceneFileChecker. readFile puts size and I/O checks in front of read.
 * Every path returns a Reading that holds either the content or one Problem.
 */
#include "model/SceneFile.h"

#include "model/SceneFileChecker.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// The same shape serves each scene and the device state; port zones become "A" or "B" in port
// order.
QJsonObject toJson(const SceneState& state) {
    QJsonArray portZones;
    for (const bool inZoneA : state.ports.inZoneA)
        portZones.append(inZoneA ? QStringLiteral("A") : QStringLiteral("B"));
    return {
        {QStringLiteral("split"), state.routing.split},
        {QStringLiteral("displays"),
         QJsonObject{{QStringLiteral("zoneA"), state.routing.zoneA},
                     {QStringLiteral("zoneB"), state.routing.zoneB},
                     {QStringLiteral("monitor"), state.routing.monitor},
                     {QStringLiteral("projector"), state.routing.projector}}},
        {QStringLiteral("avSource"), state.routing.avSource},
        {QStringLiteral("scaler"), state.scaler},
        {QStringLiteral("audio"), QJsonObject{{QStringLiteral("matrix"), state.audio.on},
                                              {QStringLiteral("amp"), state.audio.amp},
                                              {QStringLiteral("pc"), state.audio.pc},
                                              {QStringLiteral("zoneA"), state.audio.zoneA},
                                              {QStringLiteral("zoneB"), state.audio.zoneB}}},
        {QStringLiteral("microphone"), state.microphone},
        {QStringLiteral("portZones"), portZones},
    };
}

SceneFile::Problem parseProblem(const QByteArray& bytes, const QJsonParseError& error) {
    const int line = static_cast<int>(bytes.left(error.offset).count('\n')) + 1;
    QString text = error.errorString();
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return {line, QString(), text + QLatin1Char('.')};
}

} // namespace

namespace SceneFile {

QString Problem::message() const {
    if (line == 0)
        return text;
    if (field.isEmpty())
        return QStringLiteral("Line %1: %2").arg(line).arg(text);
    return QStringLiteral("Line %1, %2: %3").arg(line).arg(field, text);
}

QByteArray write(const SceneFileContent& content) {
    QJsonArray scenes;
    for (const auto& [name, state] : content.scenes) {
        QJsonObject scene = toJson(state);
        // Added after toJson, which writes no "name" key, so nothing is overwritten.
        scene.insert(QStringLiteral("name"), name);
        scenes.append(scene);
    }
    QJsonObject root{{QStringLiteral("format"), SceneFileChecker::kFormat},
                     {QStringLiteral("version"), SceneFileChecker::kVersion},
                     {QStringLiteral("scenes"), scenes}};
    if (content.deviceState)
        root.insert(QStringLiteral("deviceState"), toJson(*content.deviceState));
    if (content.serialPort)
        root.insert(QStringLiteral("serialPort"),
                    QJsonObject{{QStringLiteral("index"), content.serialPort->index},
                                {QStringLiteral("location"), content.serialPort->location}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Reading read(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return parseProblem(bytes, error);
    SceneFileChecker checker(bytes);
    SceneFileContent content;
    if (!checker.readDocument(document, content))
        return checker.problem();
    return content;
}

Reading readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Problem{0, QString(),
                       QStringLiteral("The file cannot be read: %1.").arg(file.errorString())};
    // The size is checked before readAll, so an oversized file is never loaded; integer division
    // gives the limit in whole MiB.
    if (file.size() > kLargestFile)
        return Problem{0, QString(),
                       QStringLiteral("The file is larger than %1 MiB; a scenes file is far "
                                      "smaller.")
                           .arg(kLargestFile / (1024 * 1024))};
    const QByteArray bytes = file.readAll();
    // Opening can succeed while the read itself fails, so the device error is checked again after
    // readAll.
    if (file.error() != QFileDevice::NoError)
        return Problem{0, QString(),
                       QStringLiteral("The file cannot be read: %1.").arg(file.errorString())};
    return read(bytes);
}

} // namespace SceneFile
