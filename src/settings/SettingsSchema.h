#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// The statements and rows of the settings file. The file is shared with earlier releases, so
// every statement stays exactly as it has always been.
namespace SettingsSchema {

using Column = std::pair<QString, QVariant>;

struct DefaultRow {
    QString table;
    QList<Column> columns;
};

// What a stored value may be. Values read from the file become device commands, so each
// column's values are checked against their set before anything uses them.
enum class ValueSet {
    DisplayCode,     // "1", "2", "3", "5"
    AudioCode,       // "1" to "4"
    AVSourceCommand, // "A1" to "A4"
    ScalerIndex,     // 0 to 3
    Boolean,         // 0 or 1 (true or false as text from older hands)
    PortIndex,       // 0 or more
    PortLocation,    // a device path, or empty for none
    Position,        // 0 or more: a scene's place in the order
    Text,            // any text; the table's own rule says more
};

struct ColumnRule {
    QString name;
    QString declaredType;
    QVariant defaultValue;
    ValueSet values;
};

struct Table {
    QString name;
    QString createStatement;
    QList<ColumnRule> columns;
    // A table of an earlier release: losing its row loses the operator's settings, and saying
    // so when it is put back is owed to them. An added table is simply made when missing.
    bool original;
};

inline const QList<Table> kTables = {
    {QStringLiteral("Video"),
     QStringLiteral("create table Video (Monitor String, Projector String, ZoneA String, ZoneB "
                    "String, AVSource String, Split Boolean, Scaler Integer, Microphone Boolean, "
                    "SerialPort Integer)"),
     {{QStringLiteral("Monitor"), QStringLiteral("String"), QStringLiteral("1"),
       ValueSet::DisplayCode},
      {QStringLiteral("Projector"), QStringLiteral("String"), QStringLiteral("5"),
       ValueSet::DisplayCode},
      {QStringLiteral("ZoneA"), QStringLiteral("String"), QStringLiteral("5"),
       ValueSet::DisplayCode},
      {QStringLiteral("ZoneB"), QStringLiteral("String"), QStringLiteral("5"),
       ValueSet::DisplayCode},
      {QStringLiteral("AVSource"), QStringLiteral("String"), QStringLiteral("A1"),
       ValueSet::AVSourceCommand},
      {QStringLiteral("Split"), QStringLiteral("Boolean"), false, ValueSet::Boolean},
      {QStringLiteral("Scaler"), QStringLiteral("Integer"), 0, ValueSet::ScalerIndex},
      {QStringLiteral("Microphone"), QStringLiteral("Boolean"), false, ValueSet::Boolean},
      {QStringLiteral("SerialPort"), QStringLiteral("Integer"), 0, ValueSet::PortIndex}},
     true},
    {QStringLiteral("Audio"),
     QStringLiteral("create table Audio (AudioOn Boolean, Amp String, PC String, ZoneA String, "
                    "ZoneB String)"),
     {{QStringLiteral("AudioOn"), QStringLiteral("Boolean"), false, ValueSet::Boolean},
      {QStringLiteral("Amp"), QStringLiteral("String"), QStringLiteral("1"), ValueSet::AudioCode},
      {QStringLiteral("PC"), QStringLiteral("String"), QStringLiteral("4"), ValueSet::AudioCode},
      {QStringLiteral("ZoneA"), QStringLiteral("String"), QStringLiteral("4"), ValueSet::AudioCode},
      {QStringLiteral("ZoneB"), QStringLiteral("String"), QStringLiteral("4"),
       ValueSet::AudioCode}},
     true},
    {QStringLiteral("PortZone"),
     QStringLiteral("create table PortZone (P1 Boolean, P2 Boolean, P3 Boolean, P4 Boolean, P5 "
                    "Boolean, P6 Boolean, P7 Boolean, P8 Boolean)"),
     {{QStringLiteral("P1"), QStringLiteral("Boolean"), true, ValueSet::Boolean},
      {QStringLiteral("P2"), QStringLiteral("Boolean"), true, ValueSet::Boolean},
      {QStringLiteral("P3"), QStringLiteral("Boolean"), true, ValueSet::Boolean},
      {QStringLiteral("P4"), QStringLiteral("Boolean"), true, ValueSet::Boolean},
      {QStringLiteral("P5"), QStringLiteral("Boolean"), false, ValueSet::Boolean},
      {QStringLiteral("P6"), QStringLiteral("Boolean"), false, ValueSet::Boolean},
      {QStringLiteral("P7"), QStringLiteral("Boolean"), false, ValueSet::Boolean},
      {QStringLiteral("P8"), QStringLiteral("Boolean"), false, ValueSet::Boolean}},
     true},
    // The system location of the chosen serial port: the index alone names another device
    // as soon as a port comes or goes.
    {QStringLiteral("SerialPortLocation"),
     QStringLiteral("create table SerialPortLocation (SystemLocation String)"),
     {{QStringLiteral("SystemLocation"), QStringLiteral("String"), QString(QLatin1String("")),
       ValueSet::PortLocation}},
     false},
};

// The scenes, one row each, in the order of Position. Not one of kTables: those hold one row each
// and go back to their defaults on a reset, which leaves the scenes alone.
inline const Table kScenes = {
    QStringLiteral("Scenes"),
    QStringLiteral(
        "create table Scenes (Name Text, Position Integer, Monitor String, Projector "
        "String, ZoneA String, ZoneB String, AVSource String, Split Boolean, Scaler "
        "Integer, Microphone Boolean, AudioOn Boolean, Amp String, PC String, AudioZoneA "
        "String, AudioZoneB String, P1 Boolean, P2 Boolean, P3 Boolean, P4 Boolean, P5 "
        "Boolean, P6 Boolean, P7 Boolean, P8 Boolean)"),
    {{QStringLiteral("Name"), QStringLiteral("Text"), {}, ValueSet::Text},
     {QStringLiteral("Position"), QStringLiteral("Integer"), 0, ValueSet::Position},
     {QStringLiteral("Monitor"), QStringLiteral("String"), {}, ValueSet::DisplayCode},
     {QStringLiteral("Projector"), QStringLiteral("String"), {}, ValueSet::DisplayCode},
     {QStringLiteral("ZoneA"), QStringLiteral("String"), {}, ValueSet::DisplayCode},
     {QStringLiteral("ZoneB"), QStringLiteral("String"), {}, ValueSet::DisplayCode},
     {QStringLiteral("AVSource"), QStringLiteral("String"), {}, ValueSet::AVSourceCommand},
     {QStringLiteral("Split"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("Scaler"), QStringLiteral("Integer"), {}, ValueSet::ScalerIndex},
     {QStringLiteral("Microphone"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("AudioOn"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("Amp"), QStringLiteral("String"), {}, ValueSet::AudioCode},
     {QStringLiteral("PC"), QStringLiteral("String"), {}, ValueSet::AudioCode},
     {QStringLiteral("AudioZoneA"), QStringLiteral("String"), {}, ValueSet::AudioCode},
     {QStringLiteral("AudioZoneB"), QStringLiteral("String"), {}, ValueSet::AudioCode},
     {QStringLiteral("P1"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("P2"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("P3"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("P4"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("P5"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("P6"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("P7"), QStringLiteral("Boolean"), {}, ValueSet::Boolean},
     {QStringLiteral("P8"), QStringLiteral("Boolean"), {}, ValueSet::Boolean}},
    false};

// The remote panel: one row, added to a file when the operator first changes it. Not one of
// kTables either: a reset leaves the remote panel as the operator set it. Its last columns came
// later: a file made before them gets them when the row is next stored.
inline const Table kRemotePanel = {
    QStringLiteral("RemotePanel"),
    QStringLiteral("create table RemotePanel (Enabled Boolean, Port Integer, KeyFingerprint Text, "
                   "SessionFingerprint Text, CertificateFile Text, PrivateKeyFile Text)"),
    {{QStringLiteral("Enabled"), QStringLiteral("Boolean"), false, ValueSet::Boolean},
     {QStringLiteral("Port"), QStringLiteral("Integer"), 8770, ValueSet::PortIndex},
     {QStringLiteral("KeyFingerprint"), QStringLiteral("Text"), QString(), ValueSet::Text},
     {QStringLiteral("SessionFingerprint"), QStringLiteral("Text"), QString(), ValueSet::Text},
     {QStringLiteral("CertificateFile"), QStringLiteral("Text"), QString(), ValueSet::Text},
     {QStringLiteral("PrivateKeyFile"), QStringLiteral("Text"), QString(), ValueSet::Text}},
    false};

// A value set in words, for a message: "a display code (1, 2, 3 or 5)".
QString describe(ValueSet values);

// The three tables of earlier releases, made in this order on a first start.
QStringList createStatements();
// Their default rows, inserted in this order on a first start.
QList<DefaultRow> defaultRows();
DefaultRow defaultRowOf(const Table& table);

// The table of that name, or nullptr.
const Table* table(const QString& name);
// The rule of a table's column, or nullptr for a column the panel does not know.
const ColumnRule* rule(const QString& table, const QString& column);

// The value as the panel uses it, or nothing when it lies outside the column's set.
std::optional<QVariant> checked(const ColumnRule& rule, const QVariant& stored);

} // namespace SettingsSchema
