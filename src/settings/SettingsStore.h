#pragma once

#include "settings/SceneStore.h"
#include "settings/SettingsDatabase.h"
#include "settings/SettingsError.h"
#include "settings/SettingsRows.h"
#include "settings/SettingsStartup.h"

#include <QString>
#include <optional>

// The settings file as the panel's typed rows: one read per row the panel restores, one store
// per change the operator makes. Each store runs the file's own row-update sequence and hands
// back the database's message when the file refused it; nothing is shown from here. A read
// gives nothing when its table has no row.
class SettingsStore {
public:
    explicit SettingsStore(const QString& filePath);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opening, creating and checking the file at the start.
    SettingsStartup startup() { return SettingsStartup(mDb); }
    // The scenes the operator saved, a table of many rows with a store of its own.
    SceneStore scenes() { return SceneStore(mDb); }

    std::optional<VideoRow> video();
    std::optional<AudioRow> audio();
    std::optional<PortZoneRow> portZones();
    // Zone B's own audio choice, kept for the next split.
    std::optional<QString> storedZoneBAudio();
    std::optional<int> serialPortIndex();
    std::optional<QString> serialPortLocation();

    [[nodiscard]] std::optional<SettingsError> storeRouting(const RoutingRow& routing);
    [[nodiscard]] std::optional<SettingsError> storeScaler(int row);
    [[nodiscard]] std::optional<SettingsError> storeMicrophone(bool on);
    [[nodiscard]] std::optional<SettingsError> storeSerialPort(int index);
    [[nodiscard]] std::optional<SettingsError> storeSerialPortLocation(const QString& location);
    // The matrix on or off with its choices. Zone B's choice only when it is its own: while the
    // zones are joined it merely follows Zone A and the stored one waits for the next split.
    [[nodiscard]] std::optional<SettingsError> storeAudio(const AudioRow& choices, bool withZoneB);
    // The matrix off, the choices made for On left as they are.
    [[nodiscard]] std::optional<SettingsError> storeAudioOff();
    [[nodiscard]] std::optional<SettingsError> storePortZones(const PortZoneRow& ports);
    // The remote panel's row; the defaults (off, port 8770, no key) while the file has none. A
    // stored value that is not fit to be used reads as its default.
    RemotePanelRow remotePanel();
    // Makes the table when the file has none.
    [[nodiscard]] std::optional<SettingsError> storeRemotePanel(const RemotePanelRow& row);
    // Every row back to its default, all or nothing. The scenes and the remote panel are left
    // as they are.
    [[nodiscard]] std::optional<SettingsError> resetToDefaults();

    // A message about the settings file, naming the file.
    QString aboutTheFile(const QString& text) const { return mDb.aboutTheFile(text); }

private:
    SettingsDatabase mDb;
};
