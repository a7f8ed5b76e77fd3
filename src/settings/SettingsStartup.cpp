/*
 * Runs each start-up step on the shared SettingsDatabase and turns a false result into a
 * SettingsError that carries the database's message.
 */
#include "settings/SettingsStartup.h"

#include "settings/SettingsSchema.h"

std::optional<SettingsError> SettingsStartup::createFile() {
    if (mDb.createFile())
        return std::nullopt;
    return SettingsError{mDb.errorMessage()};
}

std::optional<SettingsError> SettingsStartup::createTables() {
    // The && chain stops at the first refused statement, and the error is then that statement's
    // message.
    bool made = mDb.execute(QStringLiteral("BEGIN TRANSACTION"));
    for (const QString& statement : SettingsSchema::createStatements())
        made = made && mDb.execute(statement);
    made = made && mDb.commit();
    if (made)
        return std::nullopt;
    return SettingsError{mDb.errorMessage()};
}

std::optional<SettingsError> SettingsStartup::insertDefaultRows() {
    // A failure stops the loop, and the rows already committed stay in the file.
    for (const SettingsSchema::DefaultRow& row : SettingsSchema::defaultRows()) {
        mDb.execute(QStringLiteral("BEGIN TRANSACTION"));
        if (!mDb.insertRow(row.table, row.columns) || !mDb.commit()) {
            // The insert's own reason, not the roll-back's.
            const SettingsError error{mDb.errorMessage()};
            mDb.rollback();
            return error;
        }
    }
    return std::nullopt;
}

std::optional<SettingsError> SettingsStartup::open() {
    if (mDb.open())
        return std::nullopt;
    return SettingsError{mDb.errorMessage()};
}

QStringList SettingsStartup::checkStoredValues() {
    // Emptied first so that only this pass's replacements are reported; the rows themselves are
    // thrown away, since the list is all that is wanted.
    mDb.takeReplacedColumns();
    for (const SettingsSchema::Table& table : SettingsSchema::kTables)
        mDb.selectFirstRow(QStringLiteral("SELECT * FROM %1").arg(table.name));
    return mDb.takeReplacedColumns();
}
