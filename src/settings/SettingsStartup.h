#pragma once

#include "settings/SettingsDatabase.h"
#include "settings/SettingsError.h"

#include <QStringList>
#include <optional>

// The settings file's side of a start: making a new file, opening one, putting back what is
// missing and reading every row once to find the values not fit to be used.
class SettingsStartup {
public:
    explicit SettingsStartup(SettingsDatabase& db) : mDb(db) {}

    // A new, empty file, opened. Never touches a file that exists.
    [[nodiscard]] std::optional<SettingsError> createFile();
    // The tables of earlier releases, all in one transaction.
    [[nodiscard]] std::optional<SettingsError> createTables();
    // Their default rows, each in a transaction of its own.
    [[nodiscard]] std::optional<SettingsError> insertDefaultRows();
    // The file and SQLite's companions beside it, for a creation that failed.
    void removeFile() { mDb.removeFile(); }
    [[nodiscard]] std::optional<SettingsError> open();
    SettingsDatabase::Repair repair() { return mDb.repair(); }
    // "Table.Column" of every stored value outside its column's set.
    QStringList checkStoredValues();

private:
    SettingsDatabase& mDb;
};
