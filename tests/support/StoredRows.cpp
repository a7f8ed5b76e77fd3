/*
 * Flattens the Video, Audio and PortZone tables into one string, so that two stored states compare
 * with a single string equality.
 */
#include "StoredRows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

QString storedRows(QSqlDatabase& db) {
    QStringList tables;
    for (const char* table : {"Video", "Audio", "PortZone"}) {
        QSqlQuery query(db);
        QStringList rows;
        // A failed query leaves rows empty, so an unreadable table adds an empty segment that
        // keeps its place between the bars.
        if (query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            while (query.next()) {
                QStringList row;
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i).toString();
                rows << row.join(QLatin1Char(','));
            }
        }
        tables << rows.join(QLatin1Char(';'));
    }
    return tables.join(QLatin1Char('|'));
}
