#pragma once

#include "settings/SettingsError.h"

#include <QString>
#include <optional>

class PanelSession;

// The application object: opens the settings file at start, creating it with its default rows
// on the first start.
class ApplicationStart {
public:
    // `applicationDataFolder` is the user's application-data folder; empty when the system
    // could not name one.
    ApplicationStart(PanelSession& session, QString applicationDataFolder);

    // The application's open handler. False when the settings file could not be had: the
    // operator has been told, and the application must quit.
    bool open();
    // Inserts the three default rows into the tables of a new file; the database's reason when
    // one could not be inserted.
    std::optional<SettingsError> initializeDatabase();

private:
    bool createDatabaseFile();
    // Puts back what is missing from the file and tells the operator once what was missing and
    // which stored values are not fit to be used.
    void checkStoredSettings();
    bool makeFolder(const QString& path);

    PanelSession& mSession;
    QString mApplicationDataFolder;
};
