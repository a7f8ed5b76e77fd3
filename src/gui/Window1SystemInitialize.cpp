// Restoring the stored state on the panel and the device. The stored values are not sent
// directly: the buttons that stand for them are pushed, so that each handler stores and sends
// exactly as if the operator had pressed it.

#include "device/Module1.h"
#include "gui/AMonoff.h"
#include "gui/MatrixButtons.h"
#include "gui/PortZone.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"
#include "gui/StatusContainer.h"
#include "gui/Window1.h"
#include "protocol/KelvaneProtocol.h"

#include <QLabel>
#include <utility>

namespace {
std::optional<Window1::Source> sourceOf(const QString& code) {
    if (code == QLatin1String("1"))
        return Window1::Source::PC1VGA;
    if (code == QLatin1String("2"))
        return Window1::Source::PC2VGA;
    if (code == QLatin1String("3"))
        return Window1::Source::AVIn;
    if (code == QLatin1String("5"))
        return Window1::Source::Dark;
    return std::nullopt;
}

// The audio code that follows a display's code while the matrix is off: dark mutes.
QString followingAudio(const QString& videoCode) {
    return videoCode == QLatin1String("5") ? QStringLiteral("4") : videoCode;
}
} // namespace

void Window1::SystemInitialize() {
    SettingsStore& db = *mModule.TavrelDB;
    // Every push stores: a file that refuses them is reported once, not once per button.
    const SettingsMessages::Batch oneMessageEach(*mModule.settingsMessages);
    const auto pushStored = [this](Display display, const QString& code) {
        if (const auto source = sourceOf(code))
            sourceButton(display, *source)->Push();
    };

    if (const auto video = db.video()) {
        takeStoredVideo(*video);

        if (video->microphone)
            MicOn->Push();
        else
            MicOff->Push();
        // Split is a toggle: push it only when it shows the other mode, so that a second run
        // in split mode does not switch split mode off, and a pressed Split never stays on
        // screen over an unsplit device.
        if (Split->Value() != SplitZones) {
            // Leaving split mode pushes Zone B's audio button. What it would store are the
            // choices of before a reset, over the rows the audio load below is about to read.
            const bool dontChangeOff = std::exchange(AMonoff1->DontChangeOff, true);
            Split->Push();
            AMonoff1->DontChangeOff = dontChangeOff;
        }
        pushStored(Display::Monitor, Monitor);
        pushStored(Display::Projector, Projector);
        pushStored(Display::ZoneA, ZoneA);
        if (SplitZones) {
            pushStored(Display::ZoneB, ZoneB);
        } else {
            // The hidden Zone B column shows the code that splitting will send, so that the
            // next split never shows one source while the device gets another.
            showCode(Display::ZoneB);
        }
        Scaler->setMenuValue(video->scaler);
        Scaler->Push();
        if (PushableBevel* avButton = avSourceButtonSending(AVSource))
            avButton->Push();
        VCommand();
    } else {
        ZoneADark->Push();
        for (PushableBevel* button : {ZoneAAVIn, ZoneAPC1VGA, ZoneAPC2VGA})
            button->setValue(false);
        MonitorDark->setValue(false);
        MonitorPC1VGA->Push();
        for (PushableBevel* button : {MonitorPC2VGA, MonitorAVIn})
            button->setValue(false);
        ProjectorDark->Push();
        for (PushableBevel* button : {ProjectorPC1VGA, ProjectorPC2VGA, ProjectorAVIn})
            button->setValue(false);
        Label10->setText(QStringLiteral("Broadcast"));
        ZoneBLabel->setVisible(false);
        ZoneBDark->setVisible(false);
        ZoneBDark->setEnabled(false);
        ZoneBDark->Push();
        for (PushableBevel* button : {ZoneBPC1VGA, ZoneBPC2VGA, ZoneBAVIn}) {
            button->setVisible(false);
            button->setEnabled(false);
            button->setValue(false);
        }
        StatusContainer1->SplitText->setVisible(false);
        SplitZones = false;
        Split->setValue(false);
        Monitor = QStringLiteral("1");
        Projector = ZoneA = ZoneB = QStringLiteral("5");
        VCommand();
        // Microphone off, the first resolution, the first A/V source.
        for (const QByteArray& command :
             {KelvaneProtocol::microphone(false), KelvaneProtocol::resolution(0),
              KelvaneProtocol::avSource(1)})
            mModule.SystemWrite(command);
    }

    LoadAudioSettings(false);

    if (const auto ports = db.portZones()) {
        // All eight from the row read before the first push: each push stores the panel's
        // ports as they stand, the ones not yet restored included.
        const std::array<bool, 8> inZoneA = ports->inZoneA;
        for (size_t i = 0; i < inZoneA.size(); ++i)
            (inZoneA[i] ? PortZones[i]->ZoneA : PortZones[i]->ZoneB)->Push();
    } else {
        for (size_t i = 4; i < PortZones.size(); ++i)
            PortZones[i]->ZoneB->Push();
    }

    StatusContainer1->SysReady->setVisible(true);
    mModule.FlushSerial();
    Inited = true;
}

void Window1::showCode(Display display) {
    if (const auto source = sourceOf(this->*column(display).code)) {
        for (PushableBevel* button : column(display).buttons)
            button->setValue(button == sourceButton(display, *source));
    }
}

void Window1::takeStoredVideo(const VideoRow& video) {
    Monitor = video.monitor;
    Projector = video.projector;
    ZoneA = video.zoneA;
    ZoneB = video.zoneB;
    AVSource = video.avSource;
    SplitZones = video.split;
}

void Window1::showStoredState() {
    SettingsStore& db = *mModule.TavrelDB;
    if (const auto video = db.video()) {
        takeStoredVideo(*video);

        (video->microphone ? MicOn : MicOff)->setValue(true);
        Split->setValue(SplitZones);
        Label10->setText(SplitZones ? QStringLiteral("Zone A ---") : QStringLiteral("Broadcast"));
        setZoneBColumnShown(SplitZones);
        StatusContainer1->SplitText->setVisible(SplitZones);
        for (const Display display :
             {Display::ZoneA, Display::ZoneB, Display::Monitor, Display::Projector})
            showCode(display);
        Scaler->setMenuValue(video->scaler);
        if (const PushableBevel* avButton = avSourceButtonSending(AVSource)) {
            for (PushableBevel* button : mAVSources)
                button->setValue(button == avButton);
        }
    }

    if (const auto audio = db.audio()) {
        AudioMatrix = audio->on;
        (AudioMatrix ? AMonoff1->AudioMatrixOn : AMonoff1->AudioMatrixOff)->setValue(true);
        // As the Off handler leaves it: the choices stored for On are protected.
        AMonoff1->DontChangeOff = !AudioMatrix;
        const QString zoneBAudio = SplitZones ? audio->zoneB : audio->zoneA;
        const std::pair<MatrixButtons*, QString> outputs[] = {
            {AmpAudio, AudioMatrix ? audio->amp : followingAudio(Monitor)},
            {PCAudio, AudioMatrix ? audio->pc : followingAudio(Projector)},
            {ZoneAAudio, AudioMatrix ? audio->zoneA : followingAudio(ZoneA)},
            {ZoneBAudio, AudioMatrix ? zoneBAudio : followingAudio(SplitZones ? ZoneB : ZoneA)},
        };
        for (const auto& [selector, code] : outputs) {
            selector->Selection = code;
            if (PushableRadioButton* button = selector->buttonFor(code))
                button->setValue(true);
        }
    }

    if (const auto ports = db.portZones()) {
        for (size_t i = 0; i < PortZones.size(); ++i) {
            PortZone& port = *PortZones[i];
            const bool inZoneA = ports->inZoneA[i];
            (inZoneA ? port.ZoneA : port.ZoneB)->setValue(true);
            port.WVal = inZoneA ? 0 : static_cast<quint8>(1u << port.Indx);
        }
    }
}
