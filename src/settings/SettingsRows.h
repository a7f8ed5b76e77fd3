#pragma once

#include <QString>
#include <array>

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
