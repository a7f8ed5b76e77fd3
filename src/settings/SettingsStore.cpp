/*
 * Reads and writes the settings rows the panel uses, each through one SettingsDatabase bound to
 * the file at construction. Reads of the one-row tables go through selectFirstRow, so their values
 * arrive already checked, and nothing comes back when the table has no row. Writes go through
 * updateFirstRow, which sets only the named columns. The remote panel row is handled apart: it is
 * read with selectAll and checked here column by column, and it is written in its own transaction
 * that first makes the table and any missing columns.
 */
#include "settings/SettingsStore.h"

#include <QSqlRecord>

namespace {
using Ending = SettingsDatabase::Ending;

// An empty code is stored as empty text, never as NULL.
QVariant text(const QString& value) {
    // Only a null QString changes, and "" passes through, so a default-constructed code is never
    // bound as NULL.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

// Zero-based index to column name: 0 gives "P1" and 7 gives "P8".
QString portColumn(size_t index) {
    return QStringLiteral("P%1").arg(index + 1);
}
} // namespace

SettingsStore::SettingsStore(const QString& filePath) {
    mDb.bindTo(filePath);
}

std::optional<VideoRow> SettingsStore::video() {
    const auto row = mDb.selectFirstRow(QStringLiteral("SELECT * FROM Video"));
    if (!row)
        return std::nullopt;
    // Initialised in VideoRow's field order, which puts Microphone before Scaler; the values are
    // already checked, so Scaler is an int from 0 to 3.
    return VideoRow{row->value(QStringLiteral("Monitor")).toString(),
                    row->value(QStringLiteral("Projector")).toString(),
                    row->value(QStringLiteral("ZoneA")).toString(),
                    row->value(QStringLiteral("ZoneB")).toString(),
                    row->value(QStringLiteral("AVSource")).toString(),
                    row->value(QStringLiteral("Split")).toBool(),
                    row->value(QStringLiteral("Microphone")).toBool(),
                    row->value(QStringLiteral("Scaler")).toInt(),
                    row->value(QStringLiteral("SerialPort")).toInt()};
}

std::optional<AudioRow> SettingsStore::audio() {
    const auto row = mDb.selectFirstRow(QStringLiteral("SELECT * FROM Audio"));
    if (!row)
        return std::nullopt;
    return AudioRow{row->value(QStringLiteral("AudioOn")).toBool(),
                    row->value(QStringLiteral("Amp")).toString(),
                    row->value(QStringLiteral("PC")).toString(),
                    row->value(QStringLiteral("ZoneA")).toString(),
                    row->value(QStringLiteral("ZoneB")).toString()};
}

std::optional<PortZoneRow> SettingsStore::portZones() {
    const auto row = mDb.selectFirstRow(QStringLiteral("SELECT * FROM PortZone"));
    if (!row)
        return std::nullopt;
    PortZoneRow ports;
    // Eight columns, P1 to P8, go into inZoneA[0] to inZoneA[7].
    for (size_t i = 0; i < ports.inZoneA.size(); ++i)
        ports.inZoneA[i] = row->value(portColumn(i)).toBool();
    return ports;
}

std::optional<QString> SettingsStore::storedZoneBAudio() {
    // Zone B's audio code alone, without building the rest of the row.
    const auto row = mDb.selectFirstRow(QStringLiteral("SELECT ZoneB FROM Audio"));
    if (!row)
        return std::nullopt;
    return row->value(QStringLiteral("ZoneB")).toString();
}

std::optional<int> SettingsStore::serialPortIndex() {
    const auto row = mDb.selectFirstRow(QStringLiteral("SELECT SerialPort FROM Video"));
    if (!row)
        return std::nullopt;
    return row->value(QStringLiteral("SerialPort")).toInt();
}

std::optional<QString> SettingsStore::serialPortLocation() {
    const auto row =
        mDb.selectFirstRow(QStringLiteral("SELECT SystemLocation FROM SerialPortLocation"));
    if (!row)
        return std::nullopt;
    return row->value(QStringLiteral("SystemLocation")).toString();
}

std::optional<SettingsError> SettingsStore::storeRouting(const RoutingRow& routing) {
    return mDb.updateFirstRow(
        QStringLiteral("SELECT Monitor, Projector, ZoneA, ZoneB, AVSource, Split FROM Video"),
        {{QStringLiteral("Monitor"), text(routing.monitor)},
         {QStringLiteral("Projector"), text(routing.projector)},
         {QStringLiteral("ZoneA"), text(routing.zoneA)},
         {QStringLiteral("ZoneB"), text(routing.zoneB)},
         {QStringLiteral("AVSource"), text(routing.avSource)},
         {QStringLiteral("Split"), routing.split}});
}

std::optional<SettingsError> SettingsStore::storeScaler(int row) {
    return mDb.updateFirstRow(QStringLiteral("SELECT Scaler FROM Video"),
                              {{QStringLiteral("Scaler"), row}});
}

std::optional<SettingsError> SettingsStore::storeMicrophone(bool on) {
    return mDb.updateFirstRow(QStringLiteral("SELECT Microphone FROM Video"),
                              {{QStringLiteral("Microphone"), on}});
}

std::optional<SettingsError> SettingsStore::storeSerialPort(int index) {
    return mDb.updateFirstRow(QStringLiteral("SELECT SerialPort FROM Video"),
                              {{QStringLiteral("SerialPort"), index}});
}

// A NULL location goes back through checked() as empty text, so storing NULL and reading "" are
// the same choice.
std::optional<SettingsError> SettingsStore::storeSerialPortLocation(const QString& location) {
    // Stored as given: no location at all is NULL, as it always has been.
    return mDb.updateFirstRow(QStringLiteral("SELECT SystemLocation FROM SerialPortLocation"),
                              {{QStringLiteral("SystemLocation"), location}});
}

std::optional<SettingsError> SettingsStore::storeAudio(const AudioRow& choices, bool withZoneB) {
    QList<SettingsDatabase::Column> columns = {
        {QStringLiteral("AudioOn"), choices.on},
        {QStringLiteral("Amp"), text(choices.amp)},
        {QStringLiteral("PC"), text(choices.pc)},
        {QStringLiteral("ZoneA"), text(choices.zoneA)},
    };
    // Without withZoneB, the stored ZoneB code stays as it was, whatever choices.zoneB holds.
    if (withZoneB)
        columns.append({QStringLiteral("ZoneB"), text(choices.zoneB)});
    return mDb.updateFirstRow(QStringLiteral("SELECT * FROM Audio"), columns);
}

std::optional<SettingsError> SettingsStore::storeAudioOff() {
    return mDb.updateFirstRow(QStringLiteral("SELECT AudioOn FROM Audio"),
                              {{QStringLiteral("AudioOn"), false}});
}

std::optional<SettingsError> SettingsStore::storePortZones(const PortZoneRow& ports) {
    QList<SettingsDatabase::Column> columns;
    for (size_t i = 0; i < ports.inZoneA.size(); ++i)
        columns.append({portColumn(i), ports.inZoneA[i]});
    // The port zone row has always been written without the closing END TRANSACTION.
    return mDb.updateFirstRow(QStringLiteral("SELECT * FROM PortZone"), columns,
                              Ending::CommitOrRollbackOnly);
}

std::optional<SettingsError> SettingsStore::resetToDefaults() {
    return mDb.resetToDefaults();
}

namespace {
// Ports below 1024 are refused on reading: a stored port outside 1024 to 65535 leaves the default
// 8770.
constexpr int kLowestRemotePort = 1024;
constexpr int kHighestRemotePort = 65535;
constexpr qsizetype kFingerprintBytes = 32;

// A SHA-256 as stored, in hex; anything else reads as none.
QByteArray fingerprintOf(const QVariant& stored) {
    // The round-trip comparison refuses any text that fromHex would read loosely, such as text
    // with spaces or stray characters; exactly 64 hex digits, in either case, give 32 bytes.
    const QByteArray hex = stored.toString().toLatin1();
    const QByteArray fingerprint = QByteArray::fromHex(hex);
    if (fingerprint.size() == kFingerprintBytes && fingerprint.toHex() == hex.toLower())
        return fingerprint;
    return {};
}

// Lowercase hex; an empty fingerprint gives empty text, which fingerprintOf reads back as none.
QString hexOf(const QByteArray& fingerprint) {
    return QString::fromLatin1(fingerprint.toHex());
}
} // namespace

// Each missing piece keeps its default: no table, or a table with no row, gives the whole default
// row.
RemotePanelRow SettingsStore::remotePanel() {
    RemotePanelRow row;
    const SettingsSchema::Table& table = SettingsSchema::kRemotePanel;
    if (!mDb.hasTable(table.name))
        return row;
    // By name: a file from before the later columns lacks them, and they read as unset.
    const auto rows = mDb.selectAll(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table.name));
    if (!rows || rows->isEmpty())
        return row;
    const QSqlRecord& stored = rows->first();
    // Column 0 is Enabled; a value outside the Boolean set reads as false.
    const auto enabled =
        SettingsSchema::checked(table.columns.at(0), stored.value(QStringLiteral("Enabled")));
    row.enabled = enabled && enabled->toBool();
    bool isNumber = false;
    // Checked here rather than with PortIndex, which would accept any whole number of up to nine
    // digits.
    const int port = stored.value(QStringLiteral("Port")).toInt(&isNumber);
    if (isNumber && port >= kLowestRemotePort && port <= kHighestRemotePort)
        row.port = port;
    row.keyFingerprint = fingerprintOf(stored.value(QStringLiteral("KeyFingerprint")));
    row.sessionFingerprint = fingerprintOf(stored.value(QStringLiteral("SessionFingerprint")));
    // The certificate and key paths are taken as stored, without a check.
    row.certificateFile = stored.value(QStringLiteral("CertificateFile")).toString();
    row.privateKeyFile = stored.value(QStringLiteral("PrivateKeyFile")).toString();
    return row;
}

// One transaction: create the table when it is missing, add any column that a file made before the
// later columns lacks, update the first row, insert a row when none changed, then commit. The
// values follow the order of kRemotePanel's columns, which both statements list by name.
std::optional<SettingsError> SettingsStore::storeRemotePanel(const RemotePanelRow& row) {
    const SettingsSchema::Table& table = SettingsSchema::kRemotePanel;
    const QVariantList values = {row.enabled,
                                 row.port,
                                 hexOf(row.keyFingerprint),
                                 hexOf(row.sessionFingerprint),
                                 text(row.certificateFile),
                                 text(row.privateKeyFile)};
    QStringList names;
    for (const SettingsSchema::ColumnRule& column : table.columns)
        names << column.name;
    // If BEGIN fails, nothing has started, so there is nothing to roll back.
    if (!mDb.execute(QStringLiteral("BEGIN TRANSACTION")))
        return SettingsError{mDb.errorMessage()};
    // columnsOf is read after the create, so a table made just now already has all six columns and
    // no ALTER runs.
    bool done = mDb.hasTable(table.name) || mDb.execute(table.createStatement);
    const QSqlRecord present = mDb.columnsOf(table.name);
    for (const SettingsSchema::ColumnRule& column : table.columns)
        if (done && !present.contains(column.name))
            done = mDb.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(table.name, column.name, column.declaredType));
    std::optional<int> changed;
    // The join gives "Enabled = ?, Port = ?, ... PrivateKeyFile" and the pattern adds the last " =
    // ?": six placeholders for six values.
    if (done) {
        // Someone may have added rows by hand; the panel's row is the first one.
        changed = mDb.change(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid "
                                            "FROM %1 LIMIT 1)")
                                 .arg(table.name, names.join(QStringLiteral(" = ?, "))),
                             values);
        done = changed.has_value();
    }
    // Zero rows changed means the table has no row yet. Here "?%3" with ", ?" repeated five times
    // gives six placeholders.
    if (done && *changed == 0)
        done = mDb.change(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                              .arg(table.name, names.join(QStringLiteral(", ")),
                                   QStringLiteral(", ?").repeated(names.size() - 1)),
                          values)
                   .has_value();
    if (done && mDb.commit())
        return std::nullopt;
    // The failure's message is taken before the roll-back can replace it; a failed commit also
    // ends up here.
    const SettingsError error{mDb.errorMessage()};
    mDb.rollback();
    return error;
}
