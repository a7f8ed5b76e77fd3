/*
 * Presents the panel's controls to the remote pages by name. The constructor collects the buttons
 * and choices once, in a fixed order. button and choice search those lists by objectName, and
 * texts builds its list on each call. toJson makes one snapshot with four parts: controls keyed by
 * objectName, the two zone headings, the status line, and the scenes. It is read from the live
 * model each time.
 */
#include "remote/RemoteState.h"

#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "model/PortZonePanel.h"
#include "model/ScenePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

#include <QJsonArray>

namespace {
QJsonObject textState(const TextControl& text) {
    return {{QStringLiteral("text"), text.text()}, {QStringLiteral("visible"), text.isVisible()}};
}
} // namespace

RemoteState::RemoteState(const ControlPanel& panel) : mPanel(panel) {
    const VideoPanel& video = panel.video();
    // The lists are built only here, so only controls returned by the model at construction can be
    // found by name or appear in toJson.
    for (const VideoDisplay display : {VideoDisplay::ZoneA, VideoDisplay::ZoneB,
                                       VideoDisplay::Monitor, VideoDisplay::Projector}) {
        for (ButtonControl* button : video.column(display))
            mButtons << button;
    }
    mButtons << &video.split();
    // Four AV source buttons, indices 0 to 3.
    for (int index = 0; index < 4; ++index)
        mButtons << &video.avSource(index);
    mButtons << &video.scaler() << &panel.resetButton();

    const AudioPanel& audio = panel.audio();
    mChoices << &audio.matrixOn() << &audio.matrixOff();
    for (const AudioOutput output : AudioPanel::kOutputs) {
        for (ChoiceControl* choice : audio.choices(output))
            mChoices << choice;
    }
    mChoices << &panel.microphoneOn() << &panel.microphoneOff();
    for (int port = 0; port < PortZonePanel::kPorts; ++port)
        mChoices << &panel.ports().zoneA(port) << &panel.ports().zoneB(port);
}

ButtonControl* RemoteState::button(const QString& name) const {
    for (ButtonControl* button : mButtons) {
        // If two buttons shared a name, the first in list order would be the one found.
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

ChoiceControl* RemoteState::choice(const QString& name) const {
    for (ChoiceControl* choice : mChoices) {
        if (choice->objectName() == name)
            return choice;
    }
    return nullptr;
}

// Not stored: the list is built on each call from the model's current objects.
QList<TextControl*> RemoteState::texts() const {
    return {&mPanel.video().zoneAHeading(), &mPanel.video().zoneBHeading(),
            &mPanel.status().ready(), &mPanel.status().splitText()};
}

QJsonObject RemoteState::toJson() const {
    QJsonObject controls;
    for (const ButtonControl* button : mButtons) {
        QJsonObject state{{QStringLiteral("on"), button->value()},
                          {QStringLiteral("visible"), button->isVisible()},
                          {QStringLiteral("enabled"), button->isEnabled()}};
        // rows and row are sent only for buttons with a menu, the same test choose and press use.
        if (!button->menuRows().isEmpty()) {
            state.insert(QStringLiteral("rows"), QJsonArray::fromStringList(button->menuRows()));
            state.insert(QStringLiteral("row"), button->menuValue());
        }
        // Keyed by objectName; choices are inserted after buttons, so a choice with a button's
        // name would replace that button's entry.
        controls.insert(button->objectName(), state);
    }
    // A choice is always shown and usable; the page draws it as a radio button.
    for (const ChoiceControl* choice : mChoices) {
        controls.insert(choice->objectName(), QJsonObject{{QStringLiteral("on"), choice->value()},
                                                          {QStringLiteral("visible"), true},
                                                          {QStringLiteral("enabled"), true}});
    }

    const VideoPanel& video = mPanel.video();
    const QJsonObject headings{{QStringLiteral("zoneAHeading"), textState(video.zoneAHeading())},
                               {QStringLiteral("zoneBHeading"), textState(video.zoneBHeading())}};

    const StatusLine& status = mPanel.status();
    const QJsonObject statusLine{{QStringLiteral("ready"), textState(status.ready())},
                                 {QStringLiteral("split"), textState(status.splitText())},
                                 {QStringLiteral("highlighted"), status.isHighlighted()}};

    QJsonArray scenes;
    const ScenePanel& scenePanel = mPanel.scenes();
    for (const SceneRow& scene : scenePanel.scenes()) {
        // A scene with no state is marked damaged and is never current; isCurrent is asked only
        // about scenes that have a state.
        scenes.append(QJsonObject{
            {QStringLiteral("id"), scene.id},
            {QStringLiteral("name"), scene.name},
            {QStringLiteral("damaged"), !scene.state.has_value()},
            {QStringLiteral("current"), scene.state && scenePanel.isCurrent(*scene.state)}});
    }

    // The four keys a page reads under "state".
    return {{QStringLiteral("controls"), controls},
            {QStringLiteral("headings"), headings},
            {QStringLiteral("status"), statusLine},
            {QStringLiteral("scenes"), scenes}};
}
