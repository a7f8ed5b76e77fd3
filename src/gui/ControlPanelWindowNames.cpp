// Names of the main window's controls for assistive tools, where the caption alone does not say
// what a control does: every display column has a "Darken" and a "PC1 VGA" button.

#include "gui/BevelButton.h"
#include "gui/ControlPanelWindow.h"

#include <QGroupBox>
#include <QLabel>

void ControlPanelWindow::nameControls() {
    struct Named {
        VideoDisplay display;
        const char* name;
    };
    const Named displays[] = {
        {VideoDisplay::ZoneA, "Zone A"},
        {VideoDisplay::ZoneB, "Zone B"},
        {VideoDisplay::Monitor, "monitor"},
        {VideoDisplay::Projector, "projector"},
    };
    for (const Named& display : displays) {
        const QString name = QString::fromLatin1(display.name);
        sourceButton(display.display, VideoSource::Dark)
            ->setAccessibleName(QStringLiteral("Darken ") + name);
        sourceButton(display.display, VideoSource::PC1VGA)
            ->setAccessibleName(QStringLiteral("PC1 VGA to ") + name);
        sourceButton(display.display, VideoSource::PC2VGA)
            ->setAccessibleName(QStringLiteral("PC2 VGA to ") + name);
        sourceButton(display.display, VideoSource::AVIn)
            ->setAccessibleName(QStringLiteral("A/V input to ") + name);
    }
    // The box has no title of its own; the label inside it names the On and Off choice.
    microphoneBox->setAccessibleName(microphoneLabel->text());
}
