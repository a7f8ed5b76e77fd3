#pragma once

#include "model/PanelProperties.h"

#include <QObject>
#include <array>
#include <optional>

class ButtonControl;
class ControlPanel;
class TextControl;

// The display columns, split mode, the A/V sources and the scaler, with their handlers.
class VideoPanel : public QObject {
    Q_OBJECT

public:
    explicit VideoPanel(ControlPanel& panel);

    ButtonControl& sourceButton(VideoDisplay display, VideoSource source) const;
    const std::array<ButtonControl*, 4>& column(VideoDisplay display) const;
    ButtonControl& split() const { return *mSplit; }
    // By index: the buttons captioned AV1 to AV4.
    ButtonControl& avSource(int index) const;
    ButtonControl& scaler() const { return *mScaler; }
    // Above the first column: "Broadcast", or "Zone A ---" in split mode.
    TextControl& zoneAHeading() const { return *mZoneAHeading; }
    TextControl& zoneBHeading() const { return *mZoneBHeading; }

    // The source a display code stands for; nothing for a code without a button.
    static std::optional<VideoSource> sourceOf(const QString& code);

    // Stores the routing and sends the video command.
    void sendVideo();
    // Zone B's heading and buttons shown and usable, or hidden; their pressed states stay.
    void setZoneBColumnShown(bool shown);
    // The first column's heading, Zone B's column and the status line's split text as split
    // or joined zones show them.
    void showSplitMode(bool split);
    // The column shows its code's button pressed and the others released, running no handler;
    // a code without a button changes nothing.
    void showCode(VideoDisplay display);
    // The A/V source button whose command this is ("A3" is the button captioned AV2).
    ButtonControl* avSourceButtonSending(const QString& command) const;

private:
    void displayAction(VideoDisplay display, VideoSource source);
    void splitAction();
    void avSourceAction(int index);
    void scalerAction();

    ControlPanel& mPanel;
    std::array<std::array<ButtonControl*, 4>, 4> mColumns{}; // by display, then by source
    ButtonControl* mSplit;
    std::array<ButtonControl*, 4> mAVSources{};
    ButtonControl* mScaler;
    TextControl* mZoneAHeading;
    TextControl* mZoneBHeading;
};
