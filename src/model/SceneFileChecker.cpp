/*
 * Validates a parsed scenes document from the top down and fills a SceneFileContent only as each
 * part passes. readDocument checks format and version first, then the root's keys, then each
 * scene, then the optional device state and serial port. Every reader returns false right after
 * recording a Problem through failAt or fail, and every caller returns at once, so only the first
 * problem is kept and nothing after it is examined. Field paths are built with
 * JsonLines::childPath and handed to mLines, which maps a path back to a line of the source text.
 * When readDocument returns false, content may already hold the scenes accepted before the
 * problem.
 */
#include "model/SceneFileChecker.h"

#include "settings/SceneStore.h"
#include "settings/SettingsSchema.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

using SettingsSchema::ValueSet;

namespace {
// portZones must list exactly this many entries, in port order; entry i fills inZoneA[i].
constexpr int kPortZones = 8;

// The fields of a state, which a scene has besides its name.
QStringList stateFields() {
    // Used for each scene, with name added, and for deviceState on its own, so a field added here
    // is accepted in both places and readState must also read it.
    return {QStringLiteral("split"),    QStringLiteral("displays"), QStringLiteral("avSource"),
            QStringLiteral("scaler"),   QStringLiteral("audio"),    QStringLiteral("microphone"),
            QStringLiteral("portZones")};
}

// Wraps the value set in an entry with two empty strings and a null QVariant, and counts the value
// as in the set when SettingsSchema::checked returns a value.
bool inSet(ValueSet values, const QVariant& value) {
    return SettingsSchema::checked({QString(), QString(), QVariant(), values}, value).has_value();
}
} // namespace

// mLines keeps the raw text so a problem found by field path can be given the line it is on.
SceneFileChecker::SceneFileChecker(const QByteArray& bytes) : mLines(bytes) {}

bool SceneFileChecker::readDocument(const QJsonDocument& document, SceneFileContent& content) {
    // Anything else that parsed, such as a top-level array, is refused here as the whole file.
    if (!document.isObject())
        return failAt(QString(), QStringLiteral("A scenes file is one object in braces."));
    const QJsonObject root = document.object();
    QJsonValue format;
    QJsonValue version;
    // Format and version come before onlyKnown, so a file of another kind or version is reported
    // as such rather than by a field this version does not know.
    if (!readField(root, QString(), QStringLiteral("format"), format) ||
        !readField(root, QString(), QStringLiteral("version"), version))
        return false;
    // A format that is not a string reads as an empty string here, so it fails with the same
    // message as a wrong name.
    if (format.toString() != kFormat)
        return failAt(QStringLiteral("format"), QStringLiteral("Must be \"%1\".").arg(kFormat));
    int versionNumber = 0;
    if (!wholeNumber(version, QStringLiteral("version"), versionNumber))
        return false;
    if (versionNumber != kVersion)
        return failAt(QStringLiteral("version"),
                      QStringLiteral("Version %1 is not known; this panel reads version %2.")
                          .arg(versionNumber)
                          .arg(kVersion));
    if (!onlyKnown(root, QString(),
                   {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("scenes"),
                    QStringLiteral("deviceState"), QStringLiteral("serialPort")}))
        return false;

    // scenes is required, but an empty list passes and gives a file with no scenes.
    QJsonArray scenes;
    if (!readArray(root, QString(), QStringLiteral("scenes"), scenes) ||
        !readScenes(scenes, content))
        return false;
    // deviceState is optional; a present key with null or any non-object value fails in readObject
    // rather than counting as absent.
    if (root.contains(QStringLiteral("deviceState"))) {
        QJsonObject stateObject;
        SceneState state;
        if (!readObject(root, QString(), QStringLiteral("deviceState"), stateObject) ||
            !onlyKnown(stateObject, QStringLiteral("deviceState"), stateFields()) ||
            !readState(stateObject, QStringLiteral("deviceState"), state))
            return false;
        // Assigned only after the whole state has passed, so a failing deviceState never appears
        // in content.
        content.deviceState = state;
    }
    if (root.contains(QStringLiteral("serialPort"))) {
        SceneFileContent::SerialPort port;
        if (!readSerialPort(root, port))
            return false;
        content.serialPort = port;
    }
    return true;
}

bool SceneFileChecker::readScenes(const QJsonArray& scenes, SceneFileContent& content) {
    for (int i = 0; i < scenes.size(); ++i) {
        const QString path = JsonLines::childPath(QStringLiteral("scenes"), i);
        // The limit is checked at the first entry past it, so the problem points at
        // scenes[kMostScenes] and every earlier scene has already been read.
        if (i == SceneStore::kMostScenes)
            return failAt(path, QStringLiteral("A scenes file holds at most %1 scenes.")
                                    .arg(SceneStore::kMostScenes));
        if (!scenes.at(i).isObject())
            return failAt(path, QStringLiteral("Must be an object in braces."));
        const QJsonObject scene = scenes.at(i).toObject();
        QString name;
        SceneState state;
        // Unknown fields are reported before the name and the state, and content is passed so
        // readName can compare against the scenes accepted so far.
        if (!onlyKnown(scene, path, QStringList{QStringLiteral("name")} + stateFields()) ||
            !readName(scene, path, content, name) || !readState(scene, path, state))
            return false;
        content.scenes.append({name, state});
    }
    return true;
}

bool SceneFileChecker::readName(const QJsonObject& scene, const QString& path,
                                const SceneFileContent& content, QString& name) {
    const QString namePath = JsonLines::childPath(path, QStringLiteral("name"));
    if (!readText(scene, path, QStringLiteral("name"), name))
        return false;
    if (const std::optional<QString> problem = SceneStore::nameProblem(name))
        return failAt(namePath, *problem);
    // Comparing only with earlier scenes means that of "Stage" and a later "stage" the later one
    // is reported; case is ignored as it is for stored names.
    for (const auto& [earlier, state] : content.scenes) {
        if (earlier.compare(name, Qt::CaseInsensitive) == 0)
            return failAt(namePath,
                          QStringLiteral("The name is used by an earlier scene in the file."));
    }
    return true;
}

bool SceneFileChecker::readState(const QJsonObject& object, const QString& path,
                                 SceneState& state) {
    const QString displaysPath = JsonLines::childPath(path, QStringLiteral("displays"));
    const QString audioPath = JsonLines::childPath(path, QStringLiteral("audio"));
    QJsonObject displays;
    QJsonObject audio;
    // The && chain stops at the first failing read, so its order decides which problem is
    // reported. Every code is required, including Zone B's when split is false and the audio
    // choices when matrix is false.
    return readBool(object, path, QStringLiteral("split"), state.routing.split) &&
           readObject(object, path, QStringLiteral("displays"), displays) &&
           onlyKnown(displays, displaysPath,
                     {QStringLiteral("zoneA"), QStringLiteral("zoneB"), QStringLiteral("monitor"),
                      QStringLiteral("projector")}) &&
           readCode(displays, displaysPath, QStringLiteral("zoneA"), ValueSet::DisplayCode,
                    state.routing.zoneA) &&
           readCode(displays, displaysPath, QStringLiteral("zoneB"), ValueSet::DisplayCode,
                    state.routing.zoneB) &&
           readCode(displays, displaysPath, QStringLiteral("monitor"), ValueSet::DisplayCode,
                    state.routing.monitor) &&
           readCode(displays, displaysPath, QStringLiteral("projector"), ValueSet::DisplayCode,
                    state.routing.projector) &&
           readCode(object, path, QStringLiteral("avSource"), ValueSet::AVSourceCommand,
                    state.routing.avSource) &&
           readNumber(object, path, QStringLiteral("scaler"), ValueSet::ScalerIndex,
                      state.scaler) &&
           readObject(object, path, QStringLiteral("audio"), audio) &&
           onlyKnown(audio, audioPath,
                     {QStringLiteral("matrix"), QStringLiteral("amp"), QStringLiteral("pc"),
                      QStringLiteral("zoneA"), QStringLiteral("zoneB")}) &&
           readBool(audio, audioPath, QStringLiteral("matrix"), state.audio.on) &&
           readCode(audio, audioPath, QStringLiteral("amp"), ValueSet::AudioCode,
                    state.audio.amp) &&
           readCode(audio, audioPath, QStringLiteral("pc"), ValueSet::AudioCode, state.audio.pc) &&
           readCode(audio, audioPath, QStringLiteral("zoneA"), ValueSet::AudioCode,
                    state.audio.zoneA) &&
           readCode(audio, audioPath, QStringLiteral("zoneB"), ValueSet::AudioCode,
                    state.audio.zoneB) &&
           readBool(object, path, QStringLiteral("microphone"), state.microphone) &&
           portZones(object, path, state.ports);
}

bool SceneFileChecker::portZones(const QJsonObject& object, const QString& path,
                                 PortZoneRow& ports) {
    const QString zonesPath = JsonLines::childPath(path, QStringLiteral("portZones"));
    QJsonArray zones;
    if (!readArray(object, path, QStringLiteral("portZones"), zones))
        return false;
    // The size is checked first, so zones.at(i) below is always in range.
    if (zones.size() != kPortZones)
        return failAt(zonesPath,
                      QStringLiteral("Must list the zones of all %1 ports.").arg(kPortZones));
    for (int i = 0; i < kPortZones; ++i) {
        // A non-string entry reads as an empty string and so gets the "A" or "B" message rather
        // than a type message.
        const QString zone = zones.at(i).toString();
        if (zone != QLatin1String("A") && zone != QLatin1String("B"))
            return failAt(JsonLines::childPath(zonesPath, i),
                          QStringLiteral("Must be \"A\" or \"B\"."));
        ports.inZoneA[static_cast<size_t>(i)] = zone == QLatin1String("A");
    }
    return true;
}

// The location is first read as text, so a non-string gets "Must be text in quotes." before the
// set check runs.
bool SceneFileChecker::readSerialPort(const QJsonObject& root, SceneFileContent::SerialPort& port) {
    const QString path = QStringLiteral("serialPort");
    QJsonObject object;
    if (!readObject(root, QString(), path, object) ||
        !onlyKnown(object, path, {QStringLiteral("index"), QStringLiteral("location")}) ||
        !readNumber(object, path, QStringLiteral("index"), ValueSet::PortIndex, port.index) ||
        !readText(object, path, QStringLiteral("location"), port.location))
        return false;
    if (!inSet(ValueSet::PortLocation, port.location))
        return failAt(
            JsonLines::childPath(path, QStringLiteral("location")),
            QStringLiteral("Must be %1.").arg(SettingsSchema::describe(ValueSet::PortLocation)));
    return true;
}

bool SceneFileChecker::readField(const QJsonObject& object, const QString& path, const QString& key,
                                 QJsonValue& value) {
    // A missing field has no value of its own to point at, so its line is the enclosing one; all
    // other problems use the value's own line through failAt.
    if (!object.contains(key)) {
        const QString fieldPath = JsonLines::childPath(path, key);
        return fail(mLines.enclosingLine(fieldPath), fieldPath, QStringLiteral("Missing field."));
    }
    // A key present with a null value passes here; the typed readers reject it.
    value = object.value(key);
    return true;
}

bool SceneFileChecker::readBool(const QJsonObject& object, const QString& path, const QString& key,
                                bool& out) {
    QJsonValue value;
    if (!readField(object, path, key, value))
        return false;
    if (!value.isBool())
        return failAt(JsonLines::childPath(path, key), QStringLiteral("Must be true or false."));
    out = value.toBool();
    return true;
}

bool SceneFileChecker::readText(const QJsonObject& object, const QString& path, const QString& key,
                                QString& out) {
    QJsonValue value;
    if (!readField(object, path, key, value))
        return false;
    if (!value.isString())
        return failAt(JsonLines::childPath(path, key), QStringLiteral("Must be text in quotes."));
    out = value.toString();
    return true;
}

bool SceneFileChecker::readCode(const QJsonObject& object, const QString& path, const QString& key,
                                ValueSet values, QString& out) {
    if (!readText(object, path, key, out))
        return false;
    if (!inSet(values, out))
        return failAt(
            JsonLines::childPath(path, key),
            QStringLiteral("\"%1\" is not %2.").arg(out, SettingsSchema::describe(values)));
    return true;
}

bool SceneFileChecker::readNumber(const QJsonObject& object, const QString& path,
                                  const QString& key, ValueSet values, int& out) {
    QJsonValue value;
    // wholeNumber runs before the set check, so 2.5 is reported as not whole rather than as
    // outside the set.
    if (!readField(object, path, key, value) ||
        !wholeNumber(value, JsonLines::childPath(path, key), out))
        return false;
    if (!inSet(values, out))
        return failAt(
            JsonLines::childPath(path, key),
            QStringLiteral("%1 is not %2.").arg(out).arg(SettingsSchema::describe(values)));
    return true;
}

bool SceneFileChecker::wholeNumber(const QJsonValue& value, const QString& fieldPath, int& out) {
    if (!value.isDouble())
        return failAt(fieldPath, QStringLiteral("Must be a whole number."));
    // QJsonValue holds every JSON number as a double, so 2.0 is accepted as 2 while 2.5 and 3e9
    // are refused.
    const double number = value.toDouble();
    // The range test comes before the cast, since converting a double outside int's range to int
    // is undefined behaviour.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return failAt(fieldPath, QStringLiteral("Must be a whole number."));
    out = static_cast<int>(number);
    return true;
}

bool SceneFileChecker::readObject(const QJsonObject& parent, const QString& path,
                                  const QString& key, QJsonObject& out) {
    QJsonValue value;
    if (!readField(parent, path, key, value))
        return false;
    if (!value.isObject())
        return failAt(JsonLines::childPath(path, key),
                      QStringLiteral("Must be an object in braces."));
    out = value.toObject();
    return true;
}

bool SceneFileChecker::readArray(const QJsonObject& parent, const QString& path, const QString& key,
                                 QJsonArray& out) {
    QJsonValue value;
    if (!readField(parent, path, key, value))
        return false;
    if (!value.isArray())
        return failAt(JsonLines::childPath(path, key),
                      QStringLiteral("Must be a list in brackets."));
    out = value.toArray();
    return true;
}

bool SceneFileChecker::onlyKnown(const QJsonObject& object, const QString& path,
                                 const QStringList& known) {
    // Stops at the first unknown key in the object's iteration order, so only one unknown field is
    // reported even if there are several.
    for (auto each = object.begin(); each != object.end(); ++each) {
        if (!known.contains(each.key()))
            return failAt(JsonLines::childPath(path, each.key()), QStringLiteral("Unknown field."));
    }
    return true;
}

bool SceneFileChecker::failAt(const QString& fieldPath, const QString& text) {
    return fail(mLines.valueLine(fieldPath), fieldPath, text);
}

// Callers stop once a read returns false, so this is reached once per readDocument and its Problem
// is what problem() returns.
bool SceneFileChecker::fail(int line, const QString& fieldPath, const QString& text) {
    mProblem = SceneFile::Problem{line, fieldPath, text};
    return false;
}
