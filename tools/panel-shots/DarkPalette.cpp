/*
 * Builds a palette of dark greys with light text and a blue highlight; every role not set here
 * stays as a default-constructed QPalette has it.
 */
#include "DarkPalette.h"

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x40));
    dark.setColor(QPalette::ButtonText, QColor(0xf4, 0xf4, 0xf4));
    // Light and Midlight sit above the Button grey, and Mid and Dark below it.
    dark.setColor(QPalette::Light, QColor(0x55, 0x55, 0x5a));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x4a));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x28));
    dark.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}
