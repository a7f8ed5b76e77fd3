/*
 * VideoPanel builds the video buttons and wires each one's action to a handler. A handler updates
 * PanelProperties, sends device commands through the session and stores settings. Display presses
 * keep one button pressed per column and pull the audio along unless the audio matrix is on. Split
 * mode decides whether Zone B gets its own code or mirrors Zone A. The A/V source buttons either
 * name a source for IR learning or switch the device's A/V input.
 */
#include "model/VideoPanel.h"

#include "device/PanelSession.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "model/IRPanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "protocol/KelvaneProtocol.h"

#include <algorithm>

namespace {
// By Source: Dark, PC1 VGA, PC2 VGA, A/V input.
const std::array<QString, 4> kDisplayCodes = {QStringLiteral("5"), QStringLiteral("1"),
                                              QStringLiteral("2"), QStringLiteral("3")};

// Each entry's position in kAVSourceButtons is also the index of its button in mAVSources.
struct AVSourceButton {
    int number;       // what IR learning calls the source
    int deviceRow;    // the IR panel's device list row
    int deviceSource; // the source the device is told to feed the A/V input
};
// The buttons captioned AV2 and AV3 send each other's numbers: that is how the device is wired.
const std::array<AVSourceButton, 4> kAVSourceButtons = {{
    {1, 0, 1},
    {2, 1, 3},
    {3, 2, 2},
    {4, 3, 4},
}};

// This must match the number of rows added to the scaler's menu in the constructor.
constexpr int kScalerRows = 4;

using Kind = ButtonControl::Kind;

struct SourceButtonSpec {
    VideoDisplay display;
    VideoSource source;
    const char* name;
    bool pressed;
};
const SourceButtonSpec kSourceButtons[] = {
    {VideoDisplay::ZoneA, VideoSource::Dark, "ZoneADark", true},
    {VideoDisplay::ZoneA, VideoSource::PC1VGA, "ZoneAPC1VGA", false},
    {VideoDisplay::ZoneA, VideoSource::PC2VGA, "ZoneAPC2VGA", false},
    {VideoDisplay::ZoneA, VideoSource::AVIn, "ZoneAAVIn", false},
    {VideoDisplay::ZoneB, VideoSource::Dark, "ZoneBDark", true},
    {VideoDisplay::ZoneB, VideoSource::PC1VGA, "ZoneBPC1VGA", false},
    {VideoDisplay::ZoneB, VideoSource::PC2VGA, "ZoneBPC2VGA", false},
    {VideoDisplay::ZoneB, VideoSource::AVIn, "ZoneBAVIn", false},
    {VideoDisplay::Monitor, VideoSource::Dark, "MonitorDark", false},
    {VideoDisplay::Monitor, VideoSource::PC1VGA, "MonitorPC1VGA", true},
    {VideoDisplay::Monitor, VideoSource::PC2VGA, "MonitorPC2VGA", false},
    {VideoDisplay::Monitor, VideoSource::AVIn, "MonitorAVIn", false},
    {VideoDisplay::Projector, VideoSource::Dark, "ProjectorDark", true},
    {VideoDisplay::Projector, VideoSource::PC1VGA, "ProjectorPC1VGA", false},
    {VideoDisplay::Projector, VideoSource::PC2VGA, "ProjectorPC2VGA", false},
    {VideoDisplay::Projector, VideoSource::AVIn, "ProjectorAVIn", false},
};

// Both at() overloads use the enum value as an array index, so the enums' order must match the
// arrays' order.
size_t at(VideoDisplay display) {
    return static_cast<size_t>(display);
}
size_t at(VideoSource source) {
    return static_cast<size_t>(source);
}
} // namespace

// Every display/source pair gets one sticky button with its starting pressed state. The lambda
// copies the spec so that each button reports its own display and source.
VideoPanel::VideoPanel(ControlPanel& panel) : QObject(&panel), mPanel(panel) {
    Clock& clock = panel.session().platform().clock;
    for (const SourceButtonSpec& spec : kSourceButtons) {
        auto* button = new ButtonControl(QString::fromLatin1(spec.name), Kind::Sticky, clock, this);
        button->setValue(spec.pressed);
        mColumns[at(spec.display)][at(spec.source)] = button;
        connect(button, &ButtonControl::action, this,
                [this, spec] { displayAction(spec.display, spec.source); });
    }
    mSplit = new ButtonControl(QStringLiteral("Split"), Kind::Toggle, clock, this);
    connect(mSplit, &ButtonControl::action, this, &VideoPanel::splitAction);
    for (int index = 0; index < 4; ++index) {
        auto* button = new ButtonControl(QStringLiteral("AV%1Source").arg(index + 1), Kind::Sticky,
                                         clock, this);
        // AV1 starts pressed, matching the first entry of kAVSourceButtons.
        button->setValue(index == 0);
        mAVSources[static_cast<size_t>(index)] = button;
        connect(button, &ButtonControl::action, this, [this, index] { avSourceAction(index); });
    }
    mScaler = new ButtonControl(QStringLiteral("Scaler"), Kind::Momentary, clock, this);
    for (const char* row : {"800 x 600", "1024 x 768", "1280 x 1024", "1440 x 900"})
        mScaler->addMenuRow(QString::fromLatin1(row));
    connect(mScaler, &ButtonControl::action, this, &VideoPanel::scalerAction);

    // The first column's heading starts as "Broadcast" because the panel starts in joined mode.
    mZoneAHeading = new TextControl(QStringLiteral("Label10"), QStringLiteral("Broadcast"), this);
    mZoneBHeading =
        new TextControl(QStringLiteral("ZoneBLabel"), QStringLiteral("Zone B ---"), this);
    // Zone B has a column of its own only in split mode.
    mZoneBHeading->setVisible(false);
    mZoneBHeading->setEnabled(false);
    for (ButtonControl* button : column(VideoDisplay::ZoneB)) {
        button->setVisible(false);
        button->setEnabled(false);
    }
}

// A code is looked up by its position: "2" sits at index 2, so the result is VideoSource value 2,
// PC2 VGA. A code not in the table, such as "9", gives nothing.
std::optional<VideoSource> VideoPanel::sourceOf(const QString& code) {
    const auto found = std::find(kDisplayCodes.begin(), kDisplayCodes.end(), code);
    if (found == kDisplayCodes.end())
        return std::nullopt;
    return static_cast<VideoSource>(found - kDisplayCodes.begin());
}

ButtonControl& VideoPanel::sourceButton(VideoDisplay display, VideoSource source) const {
    return *mColumns[at(display)][at(source)];
}

const std::array<ButtonControl*, 4>& VideoPanel::column(VideoDisplay display) const {
    return mColumns[at(display)];
}

ButtonControl& VideoPanel::avSource(int index) const {
    return *mAVSources[static_cast<size_t>(index)];
}

// The handler acts only when the button ends up pressed. It then releases the column's other
// buttons, records the display's code and sends the routing.
void VideoPanel::displayAction(VideoDisplay display, VideoSource source) {
    PanelProperties& state = mPanel.properties();
    ButtonControl& pressed = sourceButton(display, source);
    if (!pressed.value())
        return;
    for (ButtonControl* other : column(display)) {
        if (other != &pressed)
            other->setValue(false);
    }
    // The code must be recorded before sendVideo, which reads all codes from the properties.
    state.codeOf(display) = kDisplayCodes[at(source)];
    sendVideo();
    // The device forgets the A/V source when the A/V input is routed again; tell it once more.
    if (source == VideoSource::AVIn)
        mPanel.session().systemWrite(state.avSource.toUtf8());
    // Without the audio matrix, audio follows video by pressing the matching audio follower
    // button. In joined mode a Zone A choice also sets Zone B's audio, since both zones share one
    // picture.
    if (!state.audioMatrix) {
        AudioPanel& audio = mPanel.audio();
        audio.follower(audio.selectorFollowing(display), source).setValue(true);
        if (display == VideoDisplay::ZoneA && !state.splitZones)
            audio.follower(AudioOutput::ZoneB, source).setValue(true);
    }
}

void VideoPanel::setZoneBColumnShown(bool shown) {
    mZoneBHeading->setVisible(shown);
    // The heading's enabled state is only set when shown; hiding it leaves that state as it is.
    if (shown)
        mZoneBHeading->setEnabled(true);
    // The pressed states stay: split mode brings back the Zone B choice made before.
    for (ButtonControl* button : column(VideoDisplay::ZoneB)) {
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

void VideoPanel::showSplitMode(bool split) {
    mZoneAHeading->setText(split ? QStringLiteral("Zone A ---") : QStringLiteral("Broadcast"));
    setZoneBColumnShown(split);
    mPanel.status().splitText().setVisible(split);
}

// splitZones must be set before sendVideo, because sendVideo reads it to decide what Zone B is
// sent.
void VideoPanel::splitAction() {
    PanelProperties& state = mPanel.properties();
    AudioPanel& audio = mPanel.audio();
    const bool split = mSplit->value();
    showSplitMode(split);
    state.splitZones = split;
    sendVideo();
    // Joining copies Zone A's audio choice to Zone B. Splitting restores the stored Zone B audio
    // choice, but only once the panel is initialised and a stored value exists.
    if (!split) {
        audio.setSelection(AudioOutput::ZoneB, audio.selection(AudioOutput::ZoneA));
        audio.showSelection(AudioOutput::ZoneB);
    } else if (state.inited) {
        if (const auto zoneB = mPanel.session().settings->storedZoneBAudio()) {
            audio.setSelection(AudioOutput::ZoneB, *zoneB);
            audio.showSelection(AudioOutput::ZoneB);
        }
    }
}

void VideoPanel::avSourceAction(int index) {
    const AVSourceButton& source = kAVSourceButtons[static_cast<size_t>(index)];
    ButtonControl& button = avSource(index);
    IRPanel& ir = mPanel.ir();
    // The IR panel is told the source number first, whether or not the device is learning.
    ir.setAVSourceNumber(source.number);
    // While the device learns IR codes, the buttons only say whose remote control is taught;
    // the column shows the operator that source, pressed, until the next one is named.
    if (ir.isLearning()) {
        ir.setAVButtonPressed(true);
        for (ButtonControl* each : mAVSources)
            each->setValue(each == &button);
        return;
    }
    // The IR panel plays the codes of the source the operator last chose here.
    if (ir.isShown())
        ir.setDeviceRow(source.deviceRow);
    // The rest runs only for a button now pressed. It releases the others and stores the command
    // text so that displayAction and avSourceButtonSending can reuse it. It then writes the
    // command and sends the routing, which also stores that text.
    if (!button.value())
        return;
    for (ButtonControl* other : mAVSources) {
        if (other != &button)
            other->setValue(false);
    }
    const QByteArray command = KelvaneProtocol::avSource(source.deviceSource);
    mPanel.properties().avSource = QString::fromLatin1(command);
    mPanel.session().systemWrite(command);
    sendVideo();
}

// The stored command text is compared as Latin-1 bytes with each button's device command. Index i
// of the table gives mAVSources[i]; no match returns null.
ButtonControl* VideoPanel::avSourceButtonSending(const QString& command) const {
    for (size_t i = 0; i < kAVSourceButtons.size(); ++i) {
        if (command.toLatin1() == KelvaneProtocol::avSource(kAVSourceButtons[i].deviceSource))
            return mAVSources[i];
    }
    return nullptr;
}

// A row outside 0 to 3 sends no resolution command, yet the row is still handed to the settings
// store. Any store error is shown.
void VideoPanel::scalerAction() {
    const int row = mScaler->menuValue();
    if (row >= 0 && row < kScalerRows)
        mPanel.session().systemWrite(KelvaneProtocol::resolution(row));
    mPanel.session().settingsMessages->show(mPanel.session().settings->storeScaler(row));
}

// In joined mode Zone B is sent Zone A's code. For example, with split off, zoneA "1" and zoneB
// "5", both the stored routing and the command carry "1" for Zone B. The routing is stored before
// the command is written, and the serial line is flushed right after.
void VideoPanel::sendVideo() {
    const PanelProperties& state = mPanel.properties();
    PanelSession& session = mPanel.session();
    const QString zoneB = state.splitZones ? state.zoneB : state.zoneA;
    session.settingsMessages->show(session.settings->storeRouting(
        {state.monitor, state.projector, state.zoneA, zoneB, state.avSource, state.splitZones}));
    session.systemWrite(KelvaneProtocol::video(state.monitor, state.projector, state.zoneA, zoneB));
    session.flushSerial();
}

// The column's state comes from the stored code alone; only the button for that source is set
// pressed.
void VideoPanel::showCode(VideoDisplay display) {
    const auto source = sourceOf(mPanel.properties().codeOf(display));
    if (!source)
        return;
    for (ButtonControl* button : column(display))
        button->setValue(button == &sourceButton(display, *source));
}
