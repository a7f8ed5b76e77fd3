#pragma once

#include "SettingsSchema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <map>
#include <optional>

class Dialogs;

// The settings file: one SQLite database with three tables of one row each. Every change goes
// through updateFirstRow, every read through selectFirstRow; both work on the first row of a
// selection and quietly do nothing with a table that has no row.
class SettingsDatabase {
public:
    using Column = SettingsSchema::Column;

    // How a row update ends once it has committed or rolled back.
    enum class Ending { EndTransaction, CommitOrRollbackOnly };

    explicit SettingsDatabase(Dialogs& dialogs);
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

    // Runs a statement that returns no rows. The result tells whether it succeeded.
    bool execute(const QString& sql);
    // The first row of the selection, or nothing when it has no row or fails.
    std::optional<QSqlRecord> selectFirstRow(const QString& sql);
    // Inserts one row with bound values.
    bool insertRow(const QString& table, const QList<Column>& columns);
    bool commit();
    bool rollback();

    // The row-update sequence: begin, select, set the given columns of the first row, write it
    // back and commit, or show the database's message and roll back.
    void updateFirstRow(const QString& selectSql, const QList<Column>& columns,
                        Ending ending = Ending::EndTransaction);

    // Empties the three tables and commits; the default rows are put back by the caller.
    void deleteAllRows();

private:
    // The statement ready to run, parsed on its first use and kept: the same few statements run
    // at every click. Nothing when SQLite refuses it (its message is recorded).
    QSqlQuery* prepared(const QString& sql);
    // Runs a kept statement with the columns' values bound in order.
    bool run(QSqlQuery& query, const QList<Column>& columns);
    static QString tableOf(const QString& selectSql);
    bool recordError(const QSqlError& error);

    Dialogs& mDialogs;
    QString mConnectionName;
    QString mFilePath;
    QString mErrorMessage;
    std::map<QString, QSqlQuery> mStatements;
};
