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
    mModule.TavrelDB = std::make_unique<SettingsStore>(mModule.SettingsFile);
    mModule.settingsMessages =
        std::make_unique<SettingsMessages>(mModule.platform().dialogs, *mModule.TavrelDB);
    if (!QFileInfo::exists(mModule.SettingsFile) && !CreateDataBaseFile())
        return false;
    if (const auto error = mModule.TavrelDB->startup().open()) {
        mModule.settingsMessages->show(error);
        return false;
    }
    checkStoredSettings();
    return true;
}

void Tavrel::checkStoredSettings() {
    SettingsStartup start = mModule.TavrelDB->startup();
    SettingsMessages& messages = *mModule.settingsMessages;
    // A file emptied by hand, cut short by a crash or written by other hands: without its rows
    // every choice of the operator would be forgotten at the next start, without a word.
    const auto repair = start.repair();
    messages.show(repair.error);
    if (!repair.repaired.isEmpty() && !repair.error)
        messages.showAboutTheFile(kRepaired.arg(repair.repaired.join(QStringLiteral(", "))));
    // Every stored value becomes a device command; read each row once now so that the operator
    // hears at the start, and once, which values were not fit to be sent.
    const QStringList replaced = start.checkStoredValues();
    if (!replaced.isEmpty())
        messages.showAboutTheFile(kReplaced.arg(replaced.join(QStringLiteral(", "))));
}

bool Tavrel::CreateDataBaseFile() {
    SettingsStartup start = mModule.TavrelDB->startup();
    SettingsMessages& messages = *mModule.settingsMessages;
    if (start.createFile()) {
        messages.showAboutTheFile(kCreateError);
        return false;
    }
    // A file without its tables and rows would forget every choice of the operator; a file
    // that cannot be made whole (a full disk) is no settings file at all.
    std::optional<SettingsError> error = start.createTables();
    if (!error)
        error = InitializeDB();
    if (!error)
        return true;
    messages.showAboutTheFile(kCreateError + QStringLiteral("\n\n") + error->message);
    start.removeFile();
    return false;
}

std::optional<SettingsError> Tavrel::InitializeDB() {
    return mModule.TavrelDB->startup().insertDefaultRows();
}

bool Tavrel::makeFolder(const QString& path) {
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return true;
    mModule.platform().dialogs.message(kNoFolder.arg(QDir::toNativeSeparators(path)));
    return false;
}
