/*
 * Reads and edits an SQLite settings file from the test. Each call opens a connection under a
 * fixed name, runs its work and removes the connection again. Any failing query fails the test
 * through GoogleTest assertions.
 */
#include "SettingsFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {
// Opens a private connection for the duration of `work`.
template <typename Work> void withConnection(const QString& file, Work work) {
    // The inner block ends the QSqlDatabase handle's life before removeDatabase is called for the
    // name.
    const QString name = QStringLiteral("settings-file-inspector");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // On failure, ASSERT_TRUE returns from withConnection at once, so work never runs.
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

QList<QStringList> SettingsFile::rows(const QString& file, const QString& table) {
    QList<QStringList> result;
    withConnection(file, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // The table name is pasted into the SQL text, and rowid order gives insertion order. An
        // assertion failure returns only from the lambda, so rows returns what it gathered so far.
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)))
            << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            result << row;
        }
    });
    return result;
}

void SettingsFile::execute(const QString& file, const QStringList& statements) {
    withConnection(file, [&](QSqlDatabase& db) {
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            // A failing statement ends the lambda, so later statements are not run; the message
            // names the statement and SQLite's error.
            ASSERT_TRUE(query.exec(statement))
                << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
    });
}
