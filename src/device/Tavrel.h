#pragma once

#include "settings/SettingsError.h"

#include <QString>
#include <optional>

class Module1;

// The application object: opens the settings file at start, creating it with its default rows
// on the first start.
class Tavrel {
public:
    // `applicationDataFolder` is the user's application-data folder; empty when the system
    // could not name one.
    Tavrel(Module1& module, QString applicationDataFolder);

    // The application's open handler. False when the settings file could not be had: the
    // operator has been told, and the application must quit.
    bool Event_Open();
    // Inserts the three default rows into the tables of a new file; the database's reason when
    // one could not be inserted.
    std::optional<SettingsError> InitializeDB();

private:
    bool CreateDataBaseFile();
    // Puts back what is missing from the file and tells the operator once what was missing and
    // which stored values are not fit to be used.
    void checkStoredSettings();
    bool makeFolder(const QString& path);

    Module1& mModule;
    QString mApplicationDataFolder;
};
