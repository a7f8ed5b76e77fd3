// Names of the main window's controls for assistive tools, where the caption alone does not say
// what a control does: every display column has a "Darken" and a "PC1 VGA" button.

#include "gui/PushableBevel.h"
#include "gui/Window1.h"

#include <QGroupBox>
#include <QLabel>

void Window1::nameControls() {
    struct Named {
        Display display;
        const char* name;
    };
    const Named displays[] = {
        {Display::ZoneA, "Zone A"},
        {Display::ZoneB, "Zone B"},
        {Display::Monitor, "monitor"},
        {Display::Projector, "projector"},
    };
    for (const Named& display : displays) {
        const QString name = QString::fromLatin1(display.name);
        sourceButton(display.display, Source::Dark)
            ->setAccessibleName(QStringLiteral("Darken ") + name);
        sourceButton(display.display, Source::PC1VGA)
            ->setAccessibleName(QStringLiteral("PC1 VGA to ") + name);
        sourceButton(display.display, Source::PC2VGA)
            ->setAccessibleName(QStringLiteral("PC2 VGA to ") + name);
        sourceButton(display.display, Source::AVIn)
            ->setAccessibleName(QStringLiteral("A/V input to ") + name);
    }
    // The box has no title of its own; the label inside it names the On and Off choice.
    GroupBox5->setAccessibleName(Label26->text());
}
