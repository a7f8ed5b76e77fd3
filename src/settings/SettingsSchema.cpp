/*
 * Checks stored values against the column rules of SettingsSchema.h and builds the tables'
 * statements and default rows from those rules. Lookups by table or column name ignore case and
 * search only kTables, so the Scenes and RemotePanel tables are never found there. checked() turns
 * a stored value into the form the panel uses (codes stay text, scaler and index columns become
 * int, booleans become bool) or reports it unfit, and describe() puts each set into words for
 * messages.
 */
#include "settings/SettingsSchema.h"

#include <algorithm>

namespace SettingsSchema {

namespace {
// A device path is never this long; a longer value is junk, whatever it holds.
constexpr qsizetype kLongestLocation = 4096;

bool isOneOf(const QString& value, std::initializer_list<const char*> set) {
    return std::any_of(set.begin(), set.end(),
                       [&value](const char* member) { return value == QLatin1String(member); });
}

// Nine digits at most: the largest, 999999999, still fits in an int, so the toInt() in checked()
// cannot overflow.
bool isIndex(const QString& value) {
    return !value.isEmpty() && value.size() <= 9 &&
           std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
}
} // namespace

// Only the original tables, in kTables order: Video, Audio, PortZone. SerialPortLocation is not
// made on a first start.
QStringList createStatements() {
    QStringList statements;
    for (const Table& each : kTables) {
        if (each.original)
            statements << each.createStatement;
    }
    return statements;
}

// Pairs each column's name with its default in column order; the scene columns mostly default to a
// null QVariant.
DefaultRow defaultRowOf(const Table& table) {
    DefaultRow row{table.name, {}};
    for (const ColumnRule& column : table.columns)
        row.columns.append({column.name, column.defaultValue});
    return row;
}

QList<DefaultRow> defaultRows() {
    QList<DefaultRow> rows;
    for (const Table& each : kTables) {
        if (each.original)
            rows << defaultRowOf(each);
    }
    return rows;
}

// Searches kTables only: "video" finds Video, while "Scenes" or "RemotePanel" give nullptr.
const Table* table(const QString& name) {
    for (const Table& each : kTables) {
        if (each.name.compare(name, Qt::CaseInsensitive) == 0)
            return &each;
    }
    return nullptr;
}

const ColumnRule* rule(const QString& tableName, const QString& column) {
    const Table* owner = table(tableName);
    if (!owner)
        return nullptr;
    for (const ColumnRule& each : owner->columns) {
        if (each.name.compare(column, Qt::CaseInsensitive) == 0)
            return &each;
    }
    return nullptr;
}

// A device path may be NULL, which reads as empty text; every other set refuses NULL. Example: a
// Monitor of "4" gives nothing, a Split stored as the integer 1 reads as "1" and gives true, and a
// Scaler of "2" gives the int 2.
std::optional<QVariant> checked(const ColumnRule& rule, const QVariant& stored) {
    if (rule.values == ValueSet::PortLocation) {
        if (stored.isNull())
            return QString(QLatin1String(""));
        const QString location = stored.toString();
        if (location.size() > kLongestLocation || location.contains(QChar(0)))
            return std::nullopt;
        return location;
    }
    if (stored.isNull())
        return std::nullopt;
    const QString value = stored.toString();
    switch (rule.values) {
    case ValueSet::DisplayCode:
        return isOneOf(value, {"1", "2", "3", "5"}) ? std::optional<QVariant>(value) : std::nullopt;
    case ValueSet::AudioCode:
        return isOneOf(value, {"1", "2", "3", "4"}) ? std::optional<QVariant>(value) : std::nullopt;
    case ValueSet::AVSourceCommand:
        return isOneOf(value, {"A1", "A2", "A3", "A4"}) ? std::optional<QVariant>(value)
                                                        : std::nullopt;
    case ValueSet::ScalerIndex:
        return isOneOf(value, {"0", "1", "2", "3"}) ? std::optional<QVariant>(value.toInt())
                                                    : std::nullopt;
    case ValueSet::Boolean:
        // Lowered first, so "TRUE" and "False" from older hands count too.
        if (isOneOf(value.toLower(), {"1", "true"}))
            return QVariant(true);
        if (isOneOf(value.toLower(), {"0", "false"}))
            return QVariant(false);
        return std::nullopt;
    case ValueSet::PortIndex:
    case ValueSet::Position:
        return isIndex(value) ? std::optional<QVariant>(value.toInt()) : std::nullopt;
    case ValueSet::Text:
        return QVariant(value);
    // Handled before the switch; listed only so every enumerator has a case.
    case ValueSet::PortLocation:
        break;
    }
    return std::nullopt;
}

QString describe(ValueSet values) {
    switch (values) {
    case ValueSet::DisplayCode:
        return QStringLiteral("a display code (1, 2, 3 or 5)");
    case ValueSet::AudioCode:
        return QStringLiteral("an audio code (1 to 4)");
    case ValueSet::AVSourceCommand:
        return QStringLiteral("an A/V source (A1 to A4)");
    case ValueSet::ScalerIndex:
        return QStringLiteral("a scaler row (0 to 3)");
    case ValueSet::Boolean:
        return QStringLiteral("true or false");
    case ValueSet::PortIndex:
    case ValueSet::Position:
        return QStringLiteral("a whole number, 0 or more");
    case ValueSet::PortLocation:
        return QStringLiteral("a device path");
    case ValueSet::Text:
        break;
    }
    return QStringLiteral("a name");
}

} // namespace SettingsSchema
