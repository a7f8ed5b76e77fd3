#pragma once

#include <QString>

class QSqlDatabase;

// Every row of the three settings tables on one line, in file order: values joined by ",", rows
// by ";", tables (Video, Audio, PortZoneColumn) by "|". Two such lines are equal exactly when the
// stored state is. A table that cannot be read counts as empty.
QString storedRows(QSqlDatabase& db);
