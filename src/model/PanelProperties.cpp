/*
 * Gives each display's last-sent code as a writable field; Projector, or any other value, lands on
 * projector.
 */
#include "model/PanelProperties.h"

QString& PanelProperties::codeOf(VideoDisplay display) {
    switch (display) {
    case VideoDisplay::ZoneA:
        return zoneA;
    case VideoDisplay::ZoneB:
        return zoneB;
    case VideoDisplay::Monitor:
        return monitor;
    case VideoDisplay::Projector:
        break;
    }
    return projector;
}
