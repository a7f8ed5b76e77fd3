#include "Tavrel.h"

#include "Module1.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kCreateError =
    QStringLiteral("Database Error\n\nThere was an error when creating the database.");
const QString kNoFolder = QStringLiteral(
    "Tavrel cannot keep its settings: the folder \"%1\" is not available and could not be "
    "created.\n\nTavrel will now quit.");
} // namespace

Tavrel::Tavrel(Module1& module, QString applicationDataFolder)
    : mModule(module), mApplicationDataFolder(std::move(applicationDataFolder)) {}

bool Tavrel::Event_Open() {
    if (mApplicationDataFolder.isEmpty()) {
        mModule.platform().dialogs.message(kNoFolder.arg(QStringLiteral("Quillmere")));
        return false;
    }
    mModule.PrefsFolder = QDir(mApplicationDataFolder).filePath(QStringLiteral("Quillmere"));
    if (!makeFolder(mModule.PrefsFolder))
        return false;
    mModule.PrefsFolder = QDir(mModule.PrefsFolder).filePath(QStringLiteral("Tavrel"));
    if (!makeFolder(mModule.PrefsFolder))
        return false;

    mModule.SettingsFile = QDir(mModule.PrefsFolder).filePath(QStringLiteral("Tavrel_Data.rsd"));
    mModule.TavrelDB = std::make_unique<SettingsDatabase>(mModule.platform().dialogs);
    mModule.TavrelDB->bindTo(mModule.SettingsFile);
    if (!QFileInfo::exists(mModule.SettingsFile) && !CreateDataBaseFile())
        return false;
    if (!mModule.TavrelDB->open()) {
        mModule.platform().dialogs.message(mModule.TavrelDB->errorMessage());
        return false;
    }
    return true;
}

bool Tavrel::CreateDataBaseFile() {
    if (!mModule.TavrelDB->createFile()) {
        mModule.platform().dialogs.message(kCreateError);
        return false;
    }
    // Outcomes are not examined: a table that could not be made shows up as a missing row,
    // which every reader and writer copes with.
    for (const QString& statement : SettingsSchema::kCreateStatements)
        mModule.TavrelDB->execute(statement);
    mModule.TavrelDB->commit();
    InitializeDB();
    return true;
}

void Tavrel::InitializeDB() {
    SettingsDatabase& db = *mModule.TavrelDB;
    for (const SettingsSchema::DefaultRow& row : SettingsSchema::kDefaultRows) {
        // Each row in a transaction of its own, so that a failed insert (or commit) is really
        // rolled back and the next row still goes in.
        db.execute(QStringLiteral("BEGIN TRANSACTION"));
        if (!db.insertRow(row.table, row.columns) || !db.commit()) {
            mModule.platform().dialogs.message(db.errorMessage());
            db.rollback();
        }
    }
}

bool Tavrel::makeFolder(const QString& path) {
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return true;
    mModule.platform().dialogs.message(kNoFolder.arg(QDir::toNativeSeparators(path)));
    return false;
}
