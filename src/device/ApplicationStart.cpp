#include "device/ApplicationStart.h"

#include "device/PanelSession.h"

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

ApplicationStart::ApplicationStart(PanelSession& session, QString applicationDataFolder)
    : mSession(session), mApplicationDataFolder(std::move(applicationDataFolder)) {}

bool ApplicationStart::open() {
    if (mApplicationDataFolder.isEmpty()) {
        mSession.platform().dialogs.message(kNoFolder.arg(QStringLiteral("Quillmere")));
        return false;
    }
    mSession.settingsFolder = QDir(mApplicationDataFolder).filePath(QStringLiteral("Quillmere"));
    if (!makeFolder(mSession.settingsFolder))
        return false;
    mSession.settingsFolder = QDir(mSession.settingsFolder).filePath(QStringLiteral("Tavrel"));
    if (!makeFolder(mSession.settingsFolder))
        return false;

    mSession.settingsFile =
        QDir(mSession.settingsFolder).filePath(QStringLiteral("Tavrel_Data.rsd"));
    mSession.settings = std::make_unique<SettingsStore>(mSession.settingsFile);
    mSession.settingsMessages =
        std::make_unique<SettingsMessages>(mSession.platform().dialogs, *mSession.settings);
    if (!QFileInfo::exists(mSession.settingsFile) && !createDatabaseFile())
        return false;
    if (const auto error = mSession.settings->startup().open()) {
        mSession.settingsMessages->show(error);
        return false;
    }
    checkStoredSettings();
    return true;
}

void ApplicationStart::checkStoredSettings() {
    SettingsStartup start = mSession.settings->startup();
    SettingsMessages& messages = *mSession.settingsMessages;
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

bool ApplicationStart::createDatabaseFile() {
    SettingsStartup start = mSession.settings->startup();
    SettingsMessages& messages = *mSession.settingsMessages;
    if (start.createFile()) {
        messages.showAboutTheFile(kCreateError);
        return false;
    }
    // A file without its tables and rows would forget every choice of the operator; a file
    // that cannot be made whole (a full disk) is no settings file at all.
    std::optional<SettingsError> error = start.createTables();
    if (!error)
        error = initializeDatabase();
    if (!error)
        return true;
    messages.showAboutTheFile(kCreateError + QStringLiteral("\n\n") + error->message);
    start.removeFile();
    return false;
}

std::optional<SettingsError> ApplicationStart::initializeDatabase() {
    return mSession.settings->startup().insertDefaultRows();
}

bool ApplicationStart::makeFolder(const QString& path) {
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return true;
    mSession.platform().dialogs.message(kNoFolder.arg(QDir::toNativeSeparators(path)));
    return false;
}
