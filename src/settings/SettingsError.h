#pragma once

#include <QString>

// A store or start-up step the settings file refused, with the database's own words for it.
// The store only hands it back; whoever serves the operator decides how it is told.
struct SettingsError {
    QString message;
};
