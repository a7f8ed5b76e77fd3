#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// The statements and rows of the settings file. The file is shared with earlier releases, so
// every statement stays exactly as it has always been.
namespace SettingsSchema {

using Column = std::pair<QString, QVariant>;

struct DefaultRow {
    QString table;
    QList<Column> columns;
};

inline const QStringList kCreateStatements = {
    QStringLiteral("create table Video (Monitor String, Projector String, ZoneA String, ZoneB "
                   "String, AVSource String, Split Boolean, Scaler Integer, Microphone Boolean, "
                   "SerialPort Integer)"),
    QStringLiteral("create table Audio (AudioOn Boolean, Amp String, PC String, ZoneA String, "
                   "ZoneB String)"),
    QStringLiteral("create table PortZone (P1 Boolean, P2 Boolean, P3 Boolean, P4 Boolean, P5 "
                   "Boolean, P6 Boolean, P7 Boolean, P8 Boolean)"),
};

// Inserted in this order by InitializeDB.
inline const QList<DefaultRow> kDefaultRows = {
    {QStringLiteral("Video"),
     {{QStringLiteral("Monitor"), QStringLiteral("1")},
      {QStringLiteral("Projector"), QStringLiteral("5")},
      {QStringLiteral("ZoneA"), QStringLiteral("5")},
      {QStringLiteral("ZoneB"), QStringLiteral("5")},
      {QStringLiteral("AVSource"), QStringLiteral("A1")},
      {QStringLiteral("Split"), false},
      {QStringLiteral("Scaler"), 0},
      {QStringLiteral("Microphone"), false},
      {QStringLiteral("SerialPort"), 0}}},
    {QStringLiteral("Audio"),
     {{QStringLiteral("AudioOn"), false},
      {QStringLiteral("Amp"), QStringLiteral("1")},
      {QStringLiteral("PC"), QStringLiteral("4")},
      {QStringLiteral("ZoneA"), QStringLiteral("4")},
      {QStringLiteral("ZoneB"), QStringLiteral("4")}}},
    {QStringLiteral("PortZone"),
     {{QStringLiteral("P1"), true},
      {QStringLiteral("P2"), true},
      {QStringLiteral("P3"), true},
      {QStringLiteral("P4"), true},
      {QStringLiteral("P5"), false},
      {QStringLiteral("P6"), false},
      {QStringLiteral("P7"), false},
      {QStringLiteral("P8"), false}}},
};

inline const QStringList kResetStatements = {
    QStringLiteral("DELETE FROM Video"),
    QStringLiteral("DELETE FROM Audio"),
    QStringLiteral("DELETE FROM PortZone"),
};

} // namespace SettingsSchema
