#pragma once

#include <QString>

// The four displays and the four sources of each display's column.
enum class VideoDisplay { ZoneA, ZoneB, Monitor, Projector };
enum class VideoSource { Dark, PC1VGA, PC2VGA, AVIn };

// What the panel holds besides its controls: the codes last sent for each display, the A/V
// source command, the modes, and whether the stored state has been restored once.
struct PanelProperties {
    QString monitor;
    QString projector;
    QString zoneA;
    QString zoneB;
    QString avSource;
    bool splitZones = false;
    bool audioMatrix = false;
    bool inited = false;

    QString& codeOf(VideoDisplay display);
};
