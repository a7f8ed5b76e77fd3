// Restoring the stored state on the panel and the device. The stored values are not sent
// directly: the buttons that stand for them are pushed, so that each handler stores and sends
// exactly as if the operator had pressed it.

#include "device/PanelSession.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "model/PortZonePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"
#include "protocol/KelvaneProtocol.h"

#include <utility>

namespace {
// The audio code that follows a display's code while the matrix is off: dark mutes.
QString followingAudio(const QString& videoCode) {
    return videoCode == QLatin1String("5") ? QStringLiteral("4") : videoCode;
}
} // namespace

void ControlPanel::systemInitialize() {
    SettingsStore& db = *mSession.settings;
    VideoPanel& video = *mVideo;
    PanelProperties& state = mProperties;
    // Every push stores: a file that refuses them is reported once, not once per button.
    const SettingsMessages::Batch oneMessageEach(*mSession.settingsMessages);
    const auto pushStored = [&video](VideoDisplay display, const QString& code) {
        if (const auto source = VideoPanel::sourceOf(code))
            video.sourceButton(display, *source).push();
    };

    if (const auto stored = db.video()) {
        takeStoredVideo(*stored);

        if (stored->microphone)
            mMicOn->push();
        else
            mMicOff->push();
        // Split is a toggle: push it only when it shows the other mode, so that a second run
        // in split mode does not switch split mode off, and a pressed Split never stays on
        // screen over an unsplit device.
        if (video.split().value() != state.splitZones) {
            // Leaving split mode pushes Zone B's audio button. What it would store are the
            // choices of before a reset, over the rows the audio load below is about to read.
            const bool dontChangeOff = mAudio->dontChangeOff();
            mAudio->setDontChangeOff(true);
            video.split().push();
            mAudio->setDontChangeOff(dontChangeOff);
        }
        pushStored(VideoDisplay::Monitor, state.monitor);
        pushStored(VideoDisplay::Projector, state.projector);
        pushStored(VideoDisplay::ZoneA, state.zoneA);
        if (state.splitZones) {
            pushStored(VideoDisplay::ZoneB, state.zoneB);
        } else {
            // The hidden Zone B column shows the code that splitting will send, so that the
            // next split never shows one source while the device gets another.
            video.showCode(VideoDisplay::ZoneB);
        }
        video.scaler().setMenuValue(stored->scaler);
        video.scaler().push();
        if (ButtonControl* avButton = video.avSourceButtonSending(state.avSource))
            avButton->push();
        video.sendVideo();
    } else {
        const auto button = [&video](VideoDisplay display, VideoSource source) -> ButtonControl& {
            return video.sourceButton(display, source);
        };
        button(VideoDisplay::ZoneA, VideoSource::Dark).push();
        for (VideoSource source : {VideoSource::AVIn, VideoSource::PC1VGA, VideoSource::PC2VGA})
            button(VideoDisplay::ZoneA, source).setValue(false);
        button(VideoDisplay::Monitor, VideoSource::Dark).setValue(false);
        button(VideoDisplay::Monitor, VideoSource::PC1VGA).push();
        for (VideoSource source : {VideoSource::PC2VGA, VideoSource::AVIn})
            button(VideoDisplay::Monitor, source).setValue(false);
        button(VideoDisplay::Projector, VideoSource::Dark).push();
        for (VideoSource source : {VideoSource::PC1VGA, VideoSource::PC2VGA, VideoSource::AVIn})
            button(VideoDisplay::Projector, source).setValue(false);
        video.zoneAHeading().setText(QStringLiteral("Broadcast"));
        video.zoneBHeading().setVisible(false);
        ButtonControl& zoneBDark = button(VideoDisplay::ZoneB, VideoSource::Dark);
        zoneBDark.setVisible(false);
        zoneBDark.setEnabled(false);
        zoneBDark.push();
        for (VideoSource source : {VideoSource::PC1VGA, VideoSource::PC2VGA, VideoSource::AVIn}) {
            ButtonControl& each = button(VideoDisplay::ZoneB, source);
            each.setVisible(false);
            each.setEnabled(false);
            each.setValue(false);
        }
        mStatus->splitText().setVisible(false);
        state.splitZones = false;
        video.split().setValue(false);
        state.monitor = QStringLiteral("1");
        state.projector = state.zoneA = state.zoneB = QStringLiteral("5");
        video.sendVideo();
        // Microphone off, the first resolution, the first A/V source.
        for (const QByteArray& command :
             {KelvaneProtocol::microphone(false), KelvaneProtocol::resolution(0),
              KelvaneProtocol::avSource(1)})
            mSession.systemWrite(command);
    }

    mAudio->loadAudioSettings(false);

    if (const auto ports = db.portZones()) {
        // All eight from the row read before the first push: each push stores the panel's
        // ports as they stand, the ones not yet restored included.
        const std::array<bool, PortZonePanel::kPorts> inZoneA = ports->inZoneA;
        for (int port = 0; port < PortZonePanel::kPorts; ++port)
            (inZoneA[static_cast<size_t>(port)] ? mPorts->zoneA(port) : mPorts->zoneB(port)).push();
    } else {
        for (int port = 4; port < PortZonePanel::kPorts; ++port)
            mPorts->zoneB(port).push();
    }

    mStatus->ready().setVisible(true);
    mSession.flushSerial();
    state.inited = true;
}

void ControlPanel::takeStoredVideo(const VideoRow& stored) {
    mProperties.monitor = stored.monitor;
    mProperties.projector = stored.projector;
    mProperties.zoneA = stored.zoneA;
    mProperties.zoneB = stored.zoneB;
    mProperties.avSource = stored.avSource;
    mProperties.splitZones = stored.split;
}

void ControlPanel::showStoredState() {
    SettingsStore& db = *mSession.settings;
    VideoPanel& video = *mVideo;
    PanelProperties& state = mProperties;
    if (const auto stored = db.video()) {
        takeStoredVideo(*stored);

        (stored->microphone ? mMicOn : mMicOff)->setValue(true);
        video.split().setValue(state.splitZones);
        video.showSplitMode(state.splitZones);
        for (const VideoDisplay display : {VideoDisplay::ZoneA, VideoDisplay::ZoneB,
                                           VideoDisplay::Monitor, VideoDisplay::Projector})
            video.showCode(display);
        video.scaler().setMenuValue(stored->scaler);
        if (const ButtonControl* avButton = video.avSourceButtonSending(state.avSource)) {
            for (int index = 0; index < 4; ++index)
                video.avSource(index).setValue(&video.avSource(index) == avButton);
        }
    }

    if (const auto audio = db.audio()) {
        state.audioMatrix = audio->on;
        (state.audioMatrix ? mAudio->matrixOn() : mAudio->matrixOff()).setValue(true);
        // As the Off handler leaves it: the choices stored for On are protected.
        mAudio->setDontChangeOff(!state.audioMatrix);
        const std::pair<AudioOutput, QString> outputs[] = {
            {AudioOutput::Amp, state.audioMatrix ? audio->amp : followingAudio(state.monitor)},
            {AudioOutput::PC, state.audioMatrix ? audio->pc : followingAudio(state.projector)},
            {AudioOutput::ZoneA, state.audioMatrix ? audio->zoneA : followingAudio(state.zoneA)},
            {AudioOutput::ZoneB,
             state.audioMatrix ? (state.splitZones ? audio->zoneB : audio->zoneA)
                               : followingAudio(state.splitZones ? state.zoneB : state.zoneA)},
        };
        for (const auto& [output, code] : outputs) {
            mAudio->setSelection(output, code);
            if (ChoiceControl* choice = mAudio->choiceFor(output, code))
                choice->setValue(true);
        }
    }

    if (const auto ports = db.portZones()) {
        for (int port = 0; port < PortZonePanel::kPorts; ++port) {
            const bool inZoneA = ports->inZoneA[static_cast<size_t>(port)];
            (inZoneA ? mPorts->zoneA(port) : mPorts->zoneB(port)).setValue(true);
            mPorts->setMaskBit(port, inZoneA ? 0 : static_cast<quint8>(1u << port));
        }
    }
}
