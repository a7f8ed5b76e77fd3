#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The rows of the settings file as the panel uses them, their values already checked against
// their columns' sets.

struct VideoRow {
    QString monitor;
    QString projector;
    QString zoneA;
    QString zoneB;
    QString avSource;
    bool split = false;
    bool microphone = false;
    int scaler = 0;
    int serialPort = 0;

    bool operator==(const VideoRow&) const = default;
};

// The part of the video row that one routing command carries.
struct RoutingRow {
    QString monitor;
    QString projector;
    QString zoneA;
    QString zoneB;
    QString avSource;
    bool split = false;

    bool operator==(const RoutingRow&) const = default;
};

struct AudioRow {
    bool on = false;
    QString amp;
    QString pc;
    QString zoneA;
    QString zoneB;

    bool operator==(const AudioRow&) const = default;
};

struct PortZoneRow {
    std::array<bool, 8> inZoneA{};

    bool operator==(const PortZoneRow&) const = default;
};

// A scene: the whole state the panel sends to the device. Zone B's code and audio choice are
// its own even while the zones are joined; they wait for the next split as the panel's do.
struct SceneState {
    RoutingRow routing;
    int scaler = 0;
    bool microphone = false;
    AudioRow audio;
    PortZoneRow ports;

    bool operator==(const SceneState&) const = default;
};

// A scene as the settings file keeps it. A row that does not hold a valid state is damaged: it
// has no state, cannot be recalled and says why.
struct SceneRow {
    qint64 id = 0; // the row's own id in the file
    QString name;
    std::optional<SceneState> state;
    QString damage; // empty for a whole row

    bool operator==(const SceneRow&) const = default;
};

// The remote panel as the settings file keeps it: served or not, on which port, and the
// fingerprint of its access key (never the key).
struct RemotePanelRow {
    static constexpr int kDefaultPort = 8770;

    bool enabled = false;
    int port = kDefaultPort;
    QByteArray keyFingerprint;     // empty: no key made yet
    QByteArray sessionFingerprint; // of the session cookie that goes with the key
    // The operator's PEM files for https; both empty for plain HTTP.
    QString certificateFile;
    QString privateKeyFile;

    bool operator==(const RemotePanelRow&) const = default;
};
