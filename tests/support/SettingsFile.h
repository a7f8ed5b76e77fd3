#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads and edits a settings file behind the panel's back, through a connection of its own,
// the way a person with an SQLite shell would.
namespace SettingsFile {

// Every row of the table, each value as SQLite gives it back as text.
QList<QStringList> rows(const QString& file, const QString& table);
// Runs statements; fails the test when one fails.
void execute(const QString& file, const QStringList& statements);

} // namespace SettingsFile
