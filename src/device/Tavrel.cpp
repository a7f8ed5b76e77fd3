#include "device/Tavrel.h"

#include "device/Module1.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kCreateError =
    QStringLiteral("Database Error\n\nThere was an error when creating the database.");
const QString kRepaired = QStringLiteral(
    "Some of Tavrel's settings were missing from the settings file and have been put back with "
    "their default values: %1.");
const QString kReplaced = QStringLiteral(
    "Some stored settings are not valid values and are replaced by their defaults for this "
    "run: %1.");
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
    SettingsDatabase& db = *mModule.TavrelDB;
    if (!db.open()) {
        mModule.platform().dialogs.message(db.aboutTheFile(db.errorMessage()));
        return false;
    }
    checkStoredSettings();
    return true;
}

void Tavrel::checkStoredSettings() {
    SettingsDatabase& db = *mModule.TavrelDB;
    // A file emptied by hand, cut short by a crash or written by other hands: without its rows
    // every choice of the operator would be forgotten at the next start, without a word.
    const SettingsDatabase::Repair repair = db.repair();
    if (!repair.repaired.isEmpty() && !repair.failed) {
        mModule.platform().dialogs.message(
            db.aboutTheFile(kRepaired.arg(repair.repaired.join(QStringLiteral(", ")))));
    }
    // Every stored value becomes a device command; read each row once now so that the operator
    // hears at the start, and once, which values were not fit to be sent.
    db.takeReplacedColumns();
    for (const SettingsSchema::Table& table : SettingsSchema::kTables)
        db.selectFirstRow(QStringLiteral("SELECT * FROM %1").arg(table.name));
    const QStringList replaced = db.takeReplacedColumns();
    if (!replaced.isEmpty())
        mModule.platform().dialogs.message(
            db.aboutTheFile(kReplaced.arg(replaced.join(QStringLiteral(", ")))));
}

bool Tavrel::CreateDataBaseFile() {
    SettingsDatabase& db = *mModule.TavrelDB;
    if (!db.createFile()) {
        mModule.platform().dialogs.message(db.aboutTheFile(kCreateError));
        return false;
    }
    // A file without its tables and rows would forget every choice of the operator; a file
    // that cannot be made whole (a full disk) is no settings file at all.
    bool made = db.execute(QStringLiteral("BEGIN TRANSACTION"));
    for (const QString& statement : SettingsSchema::createStatements())
        made = made && db.execute(statement);
    made = made && db.commit();
    made = made && InitializeDB();
    if (made)
        return true;
    mModule.platform().dialogs.message(
        db.aboutTheFile(kCreateError + QStringLiteral("\n\n") + db.errorMessage()));
    db.removeFile();
    return false;
}

bool Tavrel::InitializeDB() {
    SettingsDatabase& db = *mModule.TavrelDB;
    for (const SettingsSchema::DefaultRow& row : SettingsSchema::defaultRows()) {
        db.execute(QStringLiteral("BEGIN TRANSACTION"));
        if (!db.insertRow(row.table, row.columns) || !db.commit()) {
            // The caller reports the insert's own reason.
            const QString reason = db.errorMessage();
            db.rollback();
            db.setErrorMessage(reason);
            return false;
        }
    }
    return true;
}

bool Tavrel::makeFolder(const QString& path) {
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return true;
    mModule.platform().dialogs.message(kNoFolder.arg(QDir::toNativeSeparators(path)));
    return false;
}
