/*
 * Reads and writes the scenes table through SettingsDatabase, storing each scene as a Name, a
 * Position and one column for each SceneState value, named as columnsOf lists them. Reading checks
 * every row against SettingsSchema::kScenes and turns it into either a state or a sentence about
 * its damage, without writing anything back. Every public change runs inside inTransaction, so a
 * failing step or a failing commit rolls the whole change back. insert, replace and changeOne are
 * the steps, and they are only called from inside it.
 */
#include "settings/SceneStore.h"

#include "settings/SettingsDatabase.h"
#include "settings/SettingsSchema.h"

#include <QSet>
#include <QSqlRecord>
#include <QVariant>
#include <functional>

namespace {
// Finds the schema rule of a scene column. Every name that columnsOf and stateOf ask for must be
// in kScenes, because a name that is not found reaches Q_UNREACHABLE.
const SettingsSchema::ColumnRule& sceneRule(const QString& column) {
    for (const SettingsSchema::ColumnRule& each : SettingsSchema::kScenes.columns) {
        if (each.name == column)
            return each;
    }
    Q_UNREACHABLE();
}

// Every value of a state under the column that keeps it.
QList<std::pair<QString, QVariant>> columnsOf(const SceneState& state) {
    QList<std::pair<QString, QVariant>> columns = {
        {QStringLiteral("Monitor"), state.routing.monitor},
        {QStringLiteral("Projector"), state.routing.projector},
        {QStringLiteral("ZoneA"), state.routing.zoneA},
        {QStringLiteral("ZoneB"), state.routing.zoneB},
        {QStringLiteral("AVSource"), state.routing.avSource},
        {QStringLiteral("Split"), state.routing.split},
        {QStringLiteral("Scaler"), state.scaler},
        {QStringLiteral("Microphone"), state.microphone},
        {QStringLiteral("AudioOn"), state.audio.on},
        {QStringLiteral("Amp"), state.audio.amp},
        {QStringLiteral("PC"), state.audio.pc},
        {QStringLiteral("AudioZoneA"), state.audio.zoneA},
        {QStringLiteral("AudioZoneB"), state.audio.zoneB},
    };
    // One column for each port, numbered from one: the first port is P1, the second P2, and so on.
    for (size_t i = 0; i < state.ports.inZoneA.size(); ++i)
        columns.append({QStringLiteral("P%1").arg(i + 1), state.ports.inZoneA[i]});
    return columns;
}

QStringList namesOf(const QList<std::pair<QString, QVariant>>& columns) {
    QStringList names;
    for (const auto& column : columns)
        names << column.first;
    return names;
}

QVariantList valuesOf(const QList<std::pair<QString, QVariant>>& columns) {
    QVariantList values;
    for (const auto& column : columns)
        values << column.second;
    return values;
}

// A value of the row, or a null one when the table has no such column.
QVariant valueOf(const QSqlRecord& row, const QString& column) {
    const int index = row.indexOf(column);
    return index < 0 ? QVariant() : row.value(index);
}

// What is wrong with a stored row, as a sentence, or nothing. Every row is checked whole
// before its name, so that a scene is never recalled with a value the panel did not choose.
std::optional<QString> damageOf(const QSqlRecord& row) {
    const QList<SettingsSchema::ColumnRule>& rules = SettingsSchema::kScenes.columns;
    // The passes run in this order so the reported reason is the plainest one: a missing column,
    // then an empty column, then a value outside its set.
    for (const SettingsSchema::ColumnRule& rule : rules) {
        if (!row.contains(rule.name))
            return QStringLiteral("The column %1 is missing.").arg(rule.name);
    }
    for (const SettingsSchema::ColumnRule& rule : rules) {
        if (row.isNull(rule.name))
            return QStringLiteral("%1 is empty.").arg(rule.name);
    }
    for (const SettingsSchema::ColumnRule& rule : rules) {
        const QVariant value = row.value(rule.name);
        if (!SettingsSchema::checked(rule, value))
            return QStringLiteral("%1 holds \"%2\", which is not %3.")
                .arg(rule.name, value.toString(), SettingsSchema::describe(rule.values));
    }
    // The name is checked last and by the same rule as a new name, so a row whose name would be
    // refused on saving is listed as damaged too.
    return SceneStore::nameProblem(row.value(QStringLiteral("Name")).toString());
}

// The state of a row found whole.
SceneState stateOf(const QSqlRecord& row) {
    const auto value = [&row](const QString& column) {
        // Dereferencing checked is only sound because damageOf has already passed every column of
        // this row.
        return *SettingsSchema::checked(sceneRule(column), row.value(column));
    };
    SceneState state;
    state.routing = {
        value(QStringLiteral("Monitor")).toString(),  value(QStringLiteral("Projector")).toString(),
        value(QStringLiteral("ZoneA")).toString(),    value(QStringLiteral("ZoneB")).toString(),
        value(QStringLiteral("AVSource")).toString(), value(QStringLiteral("Split")).toBool()};
    state.scaler = value(QStringLiteral("Scaler")).toInt();
    state.microphone = value(QStringLiteral("Microphone")).toBool();
    state.audio = {value(QStringLiteral("AudioOn")).toBool(),
                   value(QStringLiteral("Amp")).toString(), value(QStringLiteral("PC")).toString(),
                   value(QStringLiteral("AudioZoneA")).toString(),
                   value(QStringLiteral("AudioZoneB")).toString()};
    for (size_t i = 0; i < state.ports.inZoneA.size(); ++i)
        state.ports.inZoneA[i] = value(QStringLiteral("P%1").arg(i + 1)).toBool();
    return state;
}

SettingsError noScene(qint64 id) {
    return {QStringLiteral("There is no scene with the id %1 in the settings file.").arg(id)};
}
} // namespace

std::optional<QString> SceneStore::nameProblem(const QString& name) {
    // toUcs4 counts code points, not UTF-16 units, so a name of 40 emoji, each two units long,
    // still fits within kLongestName.
    const QList<uint> characters = name.toUcs4();
    // An empty name and a name of spaces only both fail here, before the length and printable
    // checks.
    if (characters.isEmpty() || name.trimmed().isEmpty())
        return QStringLiteral("A scene needs a name.");
    if (characters.size() > kLongestName)
        return QStringLiteral("A scene name has at most %1 characters.").arg(kLongestName);
    for (const uint character : characters) {
        if (!QChar::isPrint(static_cast<char32_t>(character)))
            return QStringLiteral("A scene name holds printable characters only.");
    }
    return std::nullopt;
}

std::optional<QString> SceneStore::stateProblem(const SceneState& state) {
    // Each value is checked against the rule of its column, in columnsOf's order, and the first
    // value outside its set is reported along with a description of that set.
    for (const auto& [column, value] : columnsOf(state)) {
        const SettingsSchema::ColumnRule& rule = sceneRule(column);
        if (!SettingsSchema::checked(rule, value))
            return QStringLiteral("%1 holds \"%2\", which is not %3.")
                .arg(column, value.toString(), SettingsSchema::describe(rule.values));
    }
    return std::nullopt;
}

SceneStore::Listing SceneStore::scenes() {
    const QString& table = SettingsSchema::kScenes.name;
    // Reading never makes the table: a file without it has no scenes yet.
    if (!mDb.hasTable(table))
        return {};
    // A table made by hand may lack Position; its rows are then listed as they were added.
    const QString order = mDb.columnsOf(table).contains(QStringLiteral("Position"))
                              ? QStringLiteral("Position, rowid")
                              : QStringLiteral("rowid");
    // rowid is selected first, so column 0 of every row is the scene's id whatever columns the
    // table has. Rows that share a Position fall back to the order in which they were added.
    const std::optional<QList<QSqlRecord>> rows =
        mDb.selectAll(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY %2").arg(table, order));
    if (!rows)
        return {{}, SettingsError{mDb.errorMessage()}};
    Listing listing;
    QSet<QString> earlierNames;
    for (const QSqlRecord& row : *rows) {
        SceneRow scene;
        scene.id = row.value(0).toLongLong();
        scene.name = valueOf(row, QStringLiteral("Name")).toString();
        const QString folded = scene.name.toCaseFolded();
        // Names are compared case-folded. Only a row that passes damageOf and whose name was not
        // seen earlier gets a state, so of "Lecture" and "lecture" the one listed first wins.
        if (const std::optional<QString> damage = damageOf(row))
            scene.damage = *damage;
        else if (earlierNames.contains(folded))
            scene.damage = QStringLiteral("The name is used by an earlier scene.");
        else
            scene.state = stateOf(row);
        // A damaged row's name is remembered too, so a later whole row with that name is still
        // listed as a duplicate.
        earlierNames.insert(folded);
        listing.scenes << scene;
    }
    return listing;
}

std::optional<SettingsError> SceneStore::add(const QString& name, const SceneState& state) {
    // The insert and any table it creates are committed together, or neither is kept.
    return inTransaction([&] { return insert(name, state); });
}

std::optional<SettingsError> SceneStore::saveOver(qint64 id, const SceneState& state) {
    return inTransaction([&] { return replace(id, state); });
}

std::optional<SettingsError> SceneStore::rename(qint64 id, const QString& name) {
    return inTransaction([&] {
        return changeOne(id, QStringLiteral("UPDATE Scenes SET Name = ? WHERE rowid = ?"),
                         {name, id});
    });
}

std::optional<SettingsError> SceneStore::remove(qint64 id) {
    return inTransaction(
        [&] { return changeOne(id, QStringLiteral("DELETE FROM Scenes WHERE rowid = ?"), {id}); });
}

std::optional<SettingsError> SceneStore::reorder(const QList<qint64>& ids) {
    return inTransaction([&]() -> std::optional<SettingsError> {
        const std::optional<QList<QSqlRecord>> rows =
            mDb.selectAll(QStringLiteral("SELECT rowid FROM Scenes ORDER BY Position, rowid"));
        if (!rows)
            return SettingsError{mDb.errorMessage()};
        QList<qint64> present;
        for (const QSqlRecord& row : *rows)
            present << row.value(0).toLongLong();
        QList<qint64> order;
        // Example: with scenes 1, 2, 3 stored in that order, ids {3, 3, 1} give the order 3, 1, 2.
        // An unknown id fails the whole reorder before any Position is written.
        for (const qint64 id : ids) {
            if (!present.contains(id))
                return noScene(id);
            if (!order.contains(id))
                order << id;
        }
        for (const qint64 id : std::as_const(present)) {
            if (!order.contains(id))
                order << id;
        }
        // Positions are rewritten from 0 upwards for every scene, so gaps and ties left by hand
        // disappear.
        for (int position = 0; position < order.size(); ++position) {
            if (const std::optional<SettingsError> error =
                    changeOne(order.at(position),
                              QStringLiteral("UPDATE Scenes SET Position = ? WHERE rowid = ?"),
                              {position, order.at(position)}))
                return error;
        }
        return std::nullopt;
    });
}

std::optional<SettingsError> SceneStore::importScenes(const Import& import) {
    return inTransaction([&]() -> std::optional<SettingsError> {
        // New scenes go in before replaced ones, and the first insert or replace that fails stops
        // the import and rolls everything back.
        for (const auto& [name, state] : import.added) {
            if (const std::optional<SettingsError> error = insert(name, state))
                return error;
        }
        for (const auto& [id, state] : import.replaced) {
            if (const std::optional<SettingsError> error = replace(id, state))
                return error;
        }
        return std::nullopt;
    });
}

std::optional<SettingsError>
SceneStore::inTransaction(const std::function<std::optional<SettingsError>()>& steps) {
    if (!mDb.execute(QStringLiteral("BEGIN TRANSACTION")))
        return SettingsError{mDb.errorMessage()};
    std::optional<SettingsError> error = steps();
    // A commit that fails (a full disk, a file made read-only) leaves the scenes unsaved too.
    if (!error && !mDb.commit())
        error = SettingsError{mDb.errorMessage()};
    if (error)
        mDb.rollback();
    return error;
}

std::optional<SettingsError> SceneStore::insert(const QString& name, const SceneState& state) {
    const SettingsSchema::Table& table = SettingsSchema::kScenes;
    // The first scene ever saved creates the table from the schema's statement, inside the
    // caller's transaction.
    if (!mDb.hasTable(table.name) && !mDb.execute(table.createStatement))
        return SettingsError{mDb.errorMessage()};
    // coalesce gives 0 for an empty table; after Positions 0 and 4 the next one is 5.
    const std::optional<QList<QSqlRecord>> last =
        mDb.selectAll(QStringLiteral("SELECT coalesce(max(Position) + 1, 0) FROM Scenes"));
    if (!last)
        return SettingsError{mDb.errorMessage()};
    const QList<std::pair<QString, QVariant>> columns = columnsOf(state);
    // Two placeholders more than the state's columns, for Name and Position, which lead both the
    // column list and the values.
    const QStringList placeholders(columns.size() + 2, QStringLiteral("?"));
    const QVariantList values = QVariantList{name, last->value(0).value(0)} + valuesOf(columns);
    if (!mDb.change(QStringLiteral("INSERT INTO Scenes (Name, Position, %1) VALUES (%2)")
                        .arg(namesOf(columns).join(QStringLiteral(", ")),
                             placeholders.join(QStringLiteral(", "))),
                    values))
        return SettingsError{mDb.errorMessage()};
    return std::nullopt;
}

std::optional<SettingsError> SceneStore::replace(qint64 id, const SceneState& state) {
    const QList<std::pair<QString, QVariant>> columns = columnsOf(state);
    // join puts " = ?, " between the names and the last name gets " = ?" appended, giving "Monitor
    // = ?, Projector = ?, … = ?".
    const QString assignments =
        namesOf(columns).join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    // Name and Position are not in the list, so a replaced scene keeps both. The id is bound after
    // all the state values to match the WHERE placeholder.
    return changeOne(id, QStringLiteral("UPDATE Scenes SET %1 WHERE rowid = ?").arg(assignments),
                     valuesOf(columns) << id);
}

std::optional<SettingsError> SceneStore::changeOne(qint64 id, const QString& sql,
                                                   const QVariantList& values) {
    const std::optional<int> changed = mDb.change(sql, values);
    if (!changed)
        return SettingsError{mDb.errorMessage()};
    // Zero rows changed means no row had that id, which counts as an error rather than a silent
    // success.
    if (*changed == 0)
        return noScene(id);
    return std::nullopt;
}
