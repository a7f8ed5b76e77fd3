#include "settings/SettingsDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlField>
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

SettingsDatabase::SettingsDatabase()
    : mConnectionName(QStringLiteral("tavrel-settings-%1").arg(++gConnectionCount)) {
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

void SettingsDatabase::removeFile() {
    mStatements.clear();
    QSqlDatabase::database(mConnectionName, false).close();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(mFilePath + QLatin1String(suffix));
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

SettingsDatabase::Selection SettingsDatabase::select(const QString& sql) {
    QSqlQuery* query = prepared(sql);
    if (!query)
        return {std::nullopt, true};
    if (!query->exec()) {
        recordError(query->lastError());
        query->finish();
        return {std::nullopt, true};
    }
    Selection selection;
    if (query->next())
        selection.row = query->record();
    // A statement left on a row would keep the file's read lock.
    query->finish();
    return selection;
}

std::optional<QSqlRecord> SettingsDatabase::selectFirstRow(const QString& sql) {
    std::optional<QSqlRecord> row = select(sql).row;
    if (row)
        check(sql, *row);
    return row;
}

void SettingsDatabase::check(const QString& sql, QSqlRecord& row) {
    const QString tableName = tableOf(sql);
    const SettingsSchema::Table* table = SettingsSchema::table(tableName);
    if (!table)
        return;
    // "SELECT *" promises every column: one that is missing from the file reads as its default
    // rather than as nothing.
    if (sql.startsWith(QLatin1String("SELECT * "), Qt::CaseInsensitive)) {
        for (const SettingsSchema::ColumnRule& column : table->columns) {
            if (!row.contains(column.name))
                row.append(QSqlField(column.name));
        }
    }
    for (int i = 0; i < row.count(); ++i) {
        const SettingsSchema::ColumnRule* rule =
            SettingsSchema::rule(table->name, row.fieldName(i));
        if (!rule)
            continue;
        if (const std::optional<QVariant> value = SettingsSchema::checked(*rule, row.value(i))) {
            row.setValue(i, *value);
            continue;
        }
        row.setValue(i, rule->defaultValue);
        const QString name = table->name + QLatin1Char('.') + rule->name;
        if (!mReplacedColumns.contains(name))
            mReplacedColumns << name;
    }
}

QStringList SettingsDatabase::takeReplacedColumns() {
    return std::exchange(mReplacedColumns, {});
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

std::optional<int> SettingsDatabase::change(const QString& sql, const QVariantList& values) {
    QSqlQuery* query = prepared(sql);
    if (!query)
        return std::nullopt;
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        recordError(query->lastError());
        query->finish();
        return std::nullopt;
    }
    const int changed = query->numRowsAffected();
    query->finish();
    return changed;
}

std::optional<QList<QSqlRecord>> SettingsDatabase::selectAll(const QString& sql,
                                                             const QVariantList& values) {
    // Not a kept statement: a table reshaped by hand since the last read must show its columns
    // as they are now.
    QSqlQuery query(QSqlDatabase::database(mConnectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        recordError(query.lastError());
        return std::nullopt;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec()) {
        recordError(query.lastError());
        return std::nullopt;
    }
    QList<QSqlRecord> rows;
    while (query.next())
        rows << query.record();
    if (query.lastError().isValid()) {
        recordError(query.lastError());
        return std::nullopt;
    }
    return rows;
}

bool SettingsDatabase::hasTable(const QString& table) const {
    return QSqlDatabase::database(mConnectionName, false)
        .tables()
        .contains(table, Qt::CaseInsensitive);
}

QSqlRecord SettingsDatabase::columnsOf(const QString& table) const {
    return QSqlDatabase::database(mConnectionName, false).record(table);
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

std::optional<SettingsError> SettingsDatabase::updateFirstRow(const QString& selectSql,
                                                              const QList<Column>& columns,
                                                              Ending ending) {
    std::optional<SettingsError> error;
    execute(QStringLiteral("BEGIN TRANSACTION"));
    const Selection selection = select(selectSql);
    if (selection.failed) {
        // A table or column the statement needs is gone: the setting is not kept, and that is
        // a failed store, not an empty table.
        error = failure();
        rollback();
    } else if (selection.row) {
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
        if (!update || !run(*update, columns) || !commit()) {
            error = failure();
            rollback();
        }
    }
    // Without a row nothing was committed or rolled back; end the transaction all the same so
    // that none is left open behind the panel's back.
    if (ending == Ending::EndTransaction || !selection.row)
        execute(QStringLiteral("END TRANSACTION"));
    return error;
}

std::optional<SettingsError> SettingsDatabase::resetToDefaults() {
    // The original tables always: a file without one of them cannot be reset, and nothing is.
    // An added table when this file has it.
    const QStringList present = QSqlDatabase::database(mConnectionName, false).tables();
    QList<const SettingsSchema::Table*> tables;
    for (const SettingsSchema::Table& table : SettingsSchema::kTables) {
        if (table.original || present.contains(table.name))
            tables << &table;
    }
    execute(QStringLiteral("BEGIN TRANSACTION"));
    // Every row out first, then the default rows in, table by table in the schema's order.
    bool done = true;
    for (const SettingsSchema::Table* table : tables)
        done = done && execute(QStringLiteral("DELETE FROM %1").arg(table->name));
    for (const SettingsSchema::Table* table : tables)
        done = done && insertDefaultRow(*table);
    if (done && commit())
        return std::nullopt;
    const SettingsError error = failure();
    rollback();
    return error;
}

SettingsDatabase::Repair SettingsDatabase::repair() {
    QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
    Repair repair;
    bool changed = false;
    bool done = execute(QStringLiteral("BEGIN TRANSACTION"));
    const QStringList present = db.tables();
    for (const SettingsSchema::Table& table : SettingsSchema::kTables) {
        if (!done)
            break;
        const auto note = [&](const QString& what) {
            changed = true;
            if (table.original)
                repair.repaired << what;
        };
        if (!present.contains(table.name)) {
            done = execute(table.createStatement) && insertDefaultRow(table);
            note(QStringLiteral("the table %1").arg(table.name));
            continue;
        }
        const QSqlRecord columns = db.record(table.name);
        for (const SettingsSchema::ColumnRule& column : table.columns) {
            if (!done || columns.contains(column.name))
                continue;
            done = execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                               .arg(table.name, column.name, column.declaredType));
            QSqlQuery* fill =
                done ? prepared(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table.name, column.name))
                     : nullptr;
            done = fill && run(*fill, {{column.name, column.defaultValue}});
            note(QStringLiteral("the column %1.%2").arg(table.name, column.name));
        }
        const Selection first =
            done ? select(QStringLiteral("SELECT * FROM %1").arg(table.name)) : Selection{};
        done = done && !first.failed;
        if (done && !first.row) {
            done = insertDefaultRow(table);
            note(QStringLiteral("the row of %1").arg(table.name));
        }
    }
    if (done && (!changed || commit())) {
        if (!changed)
            rollback();
        return repair;
    }
    repair.error = failure();
    rollback();
    return repair;
}

bool SettingsDatabase::insertDefaultRow(const SettingsSchema::Table& table) {
    const SettingsSchema::DefaultRow row = SettingsSchema::defaultRowOf(table);
    return insertRow(row.table, row.columns);
}

QString SettingsDatabase::aboutTheFile(const QString& text) const {
    return text + QStringLiteral("\n\nSettings file: ") + QDir::toNativeSeparators(mFilePath);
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
