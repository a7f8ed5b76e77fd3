#pragma once

#include "model/JsonLines.h"
#include "model/SceneFile.h"
#include "settings/SettingsSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

// Checks a parsed scenes file field by field in the order of the format and keeps the first
// problem, with the line it is on. Each read returns false when it has found a problem, so its
// caller simply stops; nothing is taken from a file that has one.
class SceneFileChecker {
public:
    // What a scenes file says it is, first thing.
    static inline const QString kFormat = QStringLiteral("tavrel-scenes");
    static constexpr int kVersion = 1;

    // The text the document was parsed from, for the lines.
    explicit SceneFileChecker(const QByteArray& bytes);

    bool readDocument(const QJsonDocument& document, SceneFileContent& content);
    // Only after a read returned false.
    const SceneFile::Problem& problem() const { return *mProblem; }

private:
    bool readScenes(const QJsonArray& scenes, SceneFileContent& content);
    bool readName(const QJsonObject& scene, const QString& path, const SceneFileContent& content,
                  QString& name);
    bool readState(const QJsonObject& object, const QString& path, SceneState& state);
    bool portZones(const QJsonObject& object, const QString& path, PortZoneRow& ports);
    bool readSerialPort(const QJsonObject& root, SceneFileContent::SerialPort& port);

    // The readers of one field each: present, of its JSON type and, where it has one, in its set.
    bool readField(const QJsonObject& object, const QString& path, const QString& key,
                   QJsonValue& value);
    bool readBool(const QJsonObject& object, const QString& path, const QString& key, bool& out);
    bool readText(const QJsonObject& object, const QString& path, const QString& key, QString& out);
    bool readCode(const QJsonObject& object, const QString& path, const QString& key,
                  SettingsSchema::ValueSet values, QString& out);
    bool readNumber(const QJsonObject& object, const QString& path, const QString& key,
                    SettingsSchema::ValueSet values, int& out);
    bool wholeNumber(const QJsonValue& value, const QString& fieldPath, int& out);
    bool readObject(const QJsonObject& parent, const QString& path, const QString& key,
                    QJsonObject& out);
    bool readArray(const QJsonObject& parent, const QString& path, const QString& key,
                   QJsonArray& out);
    bool onlyKnown(const QJsonObject& object, const QString& path, const QStringList& known);

    bool failAt(const QString& fieldPath, const QString& text);
    bool fail(int line, const QString& fieldPath, const QString& text);

    JsonLines mLines;
    std::optional<SceneFile::Problem> mProblem;
};
