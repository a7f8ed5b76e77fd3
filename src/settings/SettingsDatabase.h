#pragma once

#include "settings/SettingsError.h"
#include "settings/SettingsSchema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <map>
#include <optional>

// The settings file: one SQLite database with tables of one row each. Every change goes
// through updateFirstRow, every read through selectFirstRow; both work on the first row of a
// selection and quietly do nothing with a table that has no row. What is read is checked:
// a value outside its column's set is replaced by the column's default before anyone uses it.
// A failure is handed back with the database's message, never shown from here. The scenes,
// many rows in one table, are read whole and unchecked through selectAll: their store says
// what is wrong with a row instead of mending it.
class SettingsDatabase {
public:
    using Column = SettingsSchema::Column;

    // How a row update ends once it has committed or rolled back.
    enum class Ending { EndTransaction, CommitOrRollbackOnly };

    SettingsDatabase();
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    void bindTo(const QString& filePath);
    QString filePath() const { return mFilePath; }

    // Creates a new, empty database file and opens it. Never touches a file that exists.
    bool createFile();
    // Opens the bound file, which must exist, checks that it really is a database and switches
    // it to a write-ahead log. A connection that is open already stays as it is.
    bool open();
    bool isOpen() const;

    // The database's message for the last failure.
    QString errorMessage() const { return mErrorMessage; }
    // Closes the connection and removes the file with SQLite's companions beside it: what a
    // failed creation leaves behind must not pass for a settings file at the next start.
    void removeFile();

    // Runs a statement that returns no rows. The result tells whether it succeeded.
    bool execute(const QString& sql);
    // The first row of the selection, checked, or nothing when it has no row or fails.
    std::optional<QSqlRecord> selectFirstRow(const QString& sql);
    // "Table.Column" of every value that selectFirstRow replaced since the last call.
    QStringList takeReplacedColumns();
    // Inserts one row with bound values.
    bool insertRow(const QString& table, const QList<Column>& columns);
    // Runs a statement with the values bound in order: the number of rows it changed, or
    // nothing when it failed.
    std::optional<int> change(const QString& sql, const QVariantList& values);
    // Every row of the selection as stored, unchecked, or nothing when it fails.
    std::optional<QList<QSqlRecord>> selectAll(const QString& sql, const QVariantList& values = {});
    bool hasTable(const QString& table) const;
    // The table's columns, none when it is missing.
    QSqlRecord columnsOf(const QString& table) const;
    bool commit();
    bool rollback();

    // The row-update sequence: begin, select, set the given columns of the first row, write it
    // back and commit, or roll back and hand back the database's message.
    [[nodiscard]] std::optional<SettingsError>
    updateFirstRow(const QString& selectSql, const QList<Column>& columns,
                   Ending ending = Ending::EndTransaction);

    // Puts every table back to its default row (the remembered port location included), all
    // in one transaction: after a failure the rows are as they were.
    [[nodiscard]] std::optional<SettingsError> resetToDefaults();

    // What a start found missing and put back: tables, rows and columns.
    struct Repair {
        QStringList repaired; // of the original tables only; added tables are simply made
        std::optional<SettingsError> error;
    };
    // Makes missing tables and columns and gives an empty table its default row, in one
    // transaction. A failure leaves the file as it was.
    Repair repair();

    // A message about the settings file, naming the file.
    QString aboutTheFile(const QString& text) const;

private:
    struct Selection {
        std::optional<QSqlRecord> row;
        bool failed = false;
    };
    Selection select(const QString& sql);
    void check(const QString& sql, QSqlRecord& row);
    // The last failure, taken before a roll-back can put its own message in its place.
    SettingsError failure() const { return {mErrorMessage}; }
    bool insertDefaultRow(const SettingsSchema::Table& table);

    // The statement ready to run, parsed on its first use and kept: the same few statements run
    // at every click. Nothing when SQLite refuses it (its message is recorded).
    QSqlQuery* prepared(const QString& sql);
    // Runs a kept statement with the columns' values bound in order.
    bool run(QSqlQuery& query, const QList<Column>& columns);
    static QString tableOf(const QString& selectSql);
    bool recordError(const QSqlError& error);

    QString mConnectionName;
    QString mFilePath;
    QString mErrorMessage;
    std::map<QString, QSqlQuery> mStatements;
    QStringList mReplacedColumns;
};
