#include "SettingsDatabase.h"

#include "Dialogs.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <atomic>

namespace {
std::atomic<int> gConnectionCount{0};

QString messageOf(const QSqlError& error) {
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}
} // namespace

SettingsDatabase::SettingsDatabase(Dialogs& dialogs)
    : mDialogs(dialogs),
      mConnectionName(QStringLiteral("tavrel-settings-%1").arg(++gConnectionCount)) {
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnectionName);
}

SettingsDatabase::~SettingsDatabase() {
    mStatements.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(mConnectionName);
}

void SettingsDatabase::bindTo(const QString& filePath) {
    mFilePath = filePath;
    QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
    // "mode=rw" lets SQLite open an existing file only: a file that vanished is reported
    // instead of being silently created empty.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    db.setDatabaseName(QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
}

bool SettingsDatabase::createFile() {
    QFile file(mFilePath);
    // NewOnly: an existing settings file is never overwritten or truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        mErrorMessage = file.errorString();
        return false;
    }
    file.close();
    if (open())
        return true;
    // The empty file is ours; leave nothing behind that the next start would take for a
    // settings file.
    QFile::remove(mFilePath);
    return false;
}

bool SettingsDatabase::open() {
    QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
    // A file created a moment ago is open already; closing and opening it again would only
    // make SQLite fold its log into the file and sync it twice over.
    if (db.isOpen())
        return true;
    mStatements.clear();
    if (!db.open())
        return recordError(db.lastError());
    // SQLite opens lazily: a damaged file or one that is not a database only shows on the
    // first read.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        recordError(probe.lastError());
        probe.finish();
        db.close();
        return false;
    }
    probe.finish();
    // Every choice of the operator is stored before its command goes out, so a store must not
    // wait for the disk: with a write-ahead log a commit is an append that is synced at the
    // next checkpoint. A power cut may cost the last choices, never the file. A file that can
    // only be read stays as it is; its stores then report the database's message.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    return true;
}

bool SettingsDatabase::isOpen() const {
    return QSqlDatabase::database(mConnectionName, false).isOpen();
}

QSqlQuery* SettingsDatabase::prepared(const QString& sql) {
    const auto kept = mStatements.find(sql);
    if (kept != mStatements.end())
        return &kept->second;
    QSqlQuery query(QSqlDatabase::database(mConnectionName, false));
    query.setForwardOnly(true);
    // SQLite checks the statement against the tables here; that is where its message is.
    if (!query.prepare(sql)) {
        recordError(query.lastError());
        return nullptr;
    }
    return &mStatements.emplace(sql, query).first->second;
}

bool SettingsDatabase::execute(const QString& sql) {
    QSqlQuery* query = prepared(sql);
    if (!query)
        return false;
    const bool done = query->exec();
    if (!done)
        recordError(query->lastError());
    query->finish();
    return done;
}

std::optional<QSqlRecord> SettingsDatabase::selectFirstRow(const QString& sql) {
    QSqlQuery* query = prepared(sql);
    if (!query)
        return std::nullopt;
    if (!query->exec()) {
        recordError(query->lastError());
        query->finish();
        return std::nullopt;
    }
    std::optional<QSqlRecord> row;
    if (query->next())
        row = query->record();
    // A statement left on a row would keep the file's read lock.
    query->finish();
    return row;
}

bool SettingsDatabase::insertRow(const QString& table, const QList<Column>& columns) {
    QStringList names;
    QStringList placeholders;
    for (const Column& column : columns) {
        names << column.first;
        placeholders << QStringLiteral("?");
    }
    QSqlQuery* query = prepared(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    return query && run(*query, columns);
}

bool SettingsDatabase::run(QSqlQuery& query, const QList<Column>& columns) {
    for (int i = 0; i < columns.size(); ++i)
        query.bindValue(i, columns.at(i).second);
    const bool done = query.exec();
    if (!done)
        recordError(query.lastError());
    query.finish();
    return done;
}

bool SettingsDatabase::commit() {
    QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
    if (!db.commit())
        return recordError(db.lastError());
    return true;
}

bool SettingsDatabase::rollback() {
    QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
    if (!db.rollback())
        return recordError(db.lastError());
    return true;
}

void SettingsDatabase::updateFirstRow(const QString& selectSql, const QList<Column>& columns,
                                      Ending ending) {
    execute(QStringLiteral("BEGIN TRANSACTION"));
    const bool hasRow = selectFirstRow(selectSql).has_value();
    if (hasRow) {
        const QString table = tableOf(selectSql);
        QStringList assignments;
        for (const Column& column : columns)
            assignments << column.first + QStringLiteral(" = ?");
        // Someone may have added rows by hand; the panel's row is the first one.
        QSqlQuery* update =
            prepared(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 LIMIT 1)")
                         .arg(table, assignments.join(QStringLiteral(", "))));
        // A commit that fails (a full disk, a file made read-only) is a failed store too:
        // report it rather than let the operator believe the setting was kept.
        if (!update || !run(*update, columns)) {
            mDialogs.message(mErrorMessage);
            rollback();
        } else if (!commit()) {
            mDialogs.message(mErrorMessage);
            rollback();
        }
    }
    // Without a row nothing was committed or rolled back; end the transaction all the same so
    // that none is left open behind the panel's back.
    if (ending == Ending::EndTransaction || !hasRow)
        execute(QStringLiteral("END TRANSACTION"));
}

void SettingsDatabase::deleteAllRows() {
    for (const QString& statement : SettingsSchema::kResetStatements)
        execute(statement);
    commit();
}

QString SettingsDatabase::tableOf(const QString& selectSql) {
    // Every writer's statement ends "FROM <table>".
    const QString from = QStringLiteral("FROM ");
    const qsizetype at = selectSql.lastIndexOf(from, -1, Qt::CaseInsensitive);
    return at < 0 ? QString() : selectSql.mid(at + from.size()).trimmed();
}

bool SettingsDatabase::recordError(const QSqlError& error) {
    mErrorMessage = messageOf(error);
    return false;
}
