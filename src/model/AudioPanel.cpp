#include "model/AudioPanel.h"

#include "device/PanelSession.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "protocol/KelvaneProtocol.h"

namespace {
struct Choice {
    const char* name;
    const char* code;
};
// In the order of the column heads: PC1, PC2, A/V, MUTE.
constexpr std::array<Choice, 4> kChoices = {{
    {"PC1", "1"},
    {"PC2", "2"},
    {"AV", "3"},
    {"Mute", "4"},
}};
constexpr size_t kMute = 3;

const std::array<const char*, 4> kSelectorNames = {"AmpAudio", "PCAudio", "ZoneAAudio",
                                                   "ZoneBAudio"};

} // namespace

AudioPanel::AudioPanel(ControlPanel& panel) : QObject(&panel), mPanel(panel) {
    mMatrixOn = new ChoiceControl(QStringLiteral("AudioMatrixOn"), mSwitch, this);
    mMatrixOff = new ChoiceControl(QStringLiteral("AudioMatrixOff"), mSwitch, this);
    mMatrixOff->setValue(true);
    connect(mMatrixOn, &ChoiceControl::action, this, &AudioPanel::matrixOnAction);
    connect(mMatrixOff, &ChoiceControl::action, this, &AudioPanel::matrixOffAction);

    for (const AudioOutput output : kOutputs) {
        Selector& each = selector(output);
        const QString selectorName =
            QString::fromLatin1(kSelectorNames[static_cast<size_t>(output)]);
        for (size_t i = 0; i < kChoices.size(); ++i) {
            auto* choice =
                new ChoiceControl(selectorName + QLatin1Char('.') + QLatin1String(kChoices[i].name),
                                  each.group, this);
            const QString code = QString::fromLatin1(kChoices[i].code);
            connect(choice, &ChoiceControl::action, this,
                    [this, output, code] { choiceAction(output, code); });
            // The operator's own press frees the choices stored for On.
            connect(choice, &ChoiceControl::pressed, this, [this] { mDontChangeOff = false; });
            each.choices[i] = choice;
        }
        each.choices[kMute]->setValue(true);
    }
}

const std::array<ChoiceControl*, 4>& AudioPanel::choices(AudioOutput output) const {
    return selector(output).choices;
}

ChoiceControl* AudioPanel::choiceFor(AudioOutput output, const QString& code) const {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        if (code == QLatin1String(kChoices[i].code))
            return selector(output).choices[i];
    }
    return nullptr;
}

ChoiceControl& AudioPanel::follower(AudioOutput output, VideoSource source) const {
    switch (source) {
    case VideoSource::Dark:
        return *choices(output)[kMute];
    case VideoSource::PC1VGA:
        return *choices(output)[0];
    case VideoSource::PC2VGA:
        return *choices(output)[1];
    case VideoSource::AVIn:
        break;
    }
    return *choices(output)[2];
}

AudioOutput AudioPanel::selectorFollowing(VideoDisplay display) {
    switch (display) {
    case VideoDisplay::ZoneA:
        return AudioOutput::ZoneA;
    case VideoDisplay::ZoneB:
        return AudioOutput::ZoneB;
    case VideoDisplay::Monitor:
        return AudioOutput::Amp;
    case VideoDisplay::Projector:
        break;
    }
    return AudioOutput::PC;
}

QString AudioPanel::selection(AudioOutput output) const {
    return selector(output).selection;
}

void AudioPanel::setSelection(AudioOutput output, const QString& code) {
    selector(output).selection = code;
}

void AudioPanel::showSelection(AudioOutput output) {
    if (ChoiceControl* choice = choiceFor(output, selection(output)))
        choice->push();
}

void AudioPanel::choiceAction(AudioOutput output, const QString& code) {
    setSelection(output, code);
    sendAudio();
    // A source chosen by hand while the matrix is off switches it on.
    if (mMatrixOff->value() && !mDontChangeOff)
        mMatrixOn->push();
    // Joined, Zone B hears what Zone A hears.
    if (output == AudioOutput::ZoneA && !mPanel.properties().splitZones) {
        setSelection(AudioOutput::ZoneB, selection(AudioOutput::ZoneA));
        showSelection(AudioOutput::ZoneB);
    }
}

namespace {
// The audio choice that follows a video code: dark (and "4") mutes.
ChoiceControl* followerOf(const AudioPanel& audio, AudioOutput output, const QString& videoCode) {
    if (videoCode == QLatin1String("5"))
        return audio.choices(output)[kMute];
    return audio.choiceFor(output, videoCode);
}

void pushFollower(const AudioPanel& audio, AudioOutput output, const QString& videoCode) {
    if (ChoiceControl* choice = followerOf(audio, output, videoCode))
        choice->push();
}
} // namespace

void AudioPanel::matrixOnAction() {
    if (!mMatrixOn->value())
        return;
    mDontChangeOff = false;
    mPanel.properties().audioMatrix = true;
    if (mPanel.properties().inited)
        loadAudioSettings(true);
}

void AudioPanel::matrixOffAction() {
    if (!mMatrixOff->value())
        return;
    PanelProperties& state = mPanel.properties();
    // Protect the stored choices before the first push, so that the selectors' handlers
    // neither store nor switch the matrix back on.
    mDontChangeOff = true;
    pushFollower(*this, AudioOutput::Amp, state.monitor);
    pushFollower(*this, AudioOutput::PC, state.projector);
    pushFollower(*this, AudioOutput::ZoneA, state.zoneA);
    if (state.splitZones) {
        pushFollower(*this, AudioOutput::ZoneB, state.zoneB);
    } else if (ChoiceControl* zoneB = followerOf(*this, AudioOutput::ZoneB, state.zoneB)) {
        const ChoiceControl* zoneA = followerOf(*this, AudioOutput::ZoneA, state.zoneB);
        zoneB->setValue(zoneA->value());
    }
    state.audioMatrix = false;
    // Off is the operator's choice too: keep it for the next start. Only the mode is stored;
    // the choices made for On stay as they were, so that On brings them back.
    if (state.inited)
        mPanel.session().settingsMessages->show(mPanel.session().settings->storeAudioOff());
}

void AudioPanel::sendAudio() {
    const PanelProperties& state = mPanel.properties();
    PanelSession& session = mPanel.session();
    if (state.inited && !mDontChangeOff) {
        // Zone B's own choice is kept for the next split; while joined it only follows Zone A.
        session.settingsMessages->show(session.settings->storeAudio(
            {mMatrixOn->value(), selection(AudioOutput::Amp), selection(AudioOutput::PC),
             selection(AudioOutput::ZoneA), selection(AudioOutput::ZoneB)},
            state.splitZones));
    }
    session.systemWrite(
        KelvaneProtocol::audio(selection(AudioOutput::Amp), selection(AudioOutput::PC),
                               selection(AudioOutput::ZoneA), selection(AudioOutput::ZoneB)));
}

void AudioPanel::loadAudioSettings(bool fromMatrixOn) {
    const auto row = mPanel.session().settings->audio();
    if (row) {
        if (!fromMatrixOn) {
            if (row->on)
                mMatrixOn->push();
            else
                mMatrixOff->push();
        }
        // Switched off, the outputs follow the video: the choices stored for On wait for On,
        // and the device must not be left playing them under a panel that shows Off.
        if (fromMatrixOn || !mMatrixOff->value()) {
            setSelection(AudioOutput::Amp, row->amp);
            setSelection(AudioOutput::PC, row->pc);
            setSelection(AudioOutput::ZoneA, row->zoneA);
            setSelection(AudioOutput::ZoneB,
                         mPanel.properties().splitZones ? row->zoneB : row->zoneA);
        }
        for (const AudioOutput output : kOutputs)
            showSelection(output);
        sendAudio();
        return;
    }

    // No stored audio (the row went while the panel ran): the defaults of a new settings file,
    // with the switch on Off as the Off handler leaves it. Unprotected, the first default push
    // would switch the matrix on, whose load lands here again, without end.
    mMatrixOff->setValue(true);
    mDontChangeOff = true;
    choices(AudioOutput::Amp)[0]->push();
    choices(AudioOutput::PC)[kMute]->push();
    choices(AudioOutput::ZoneA)[kMute]->push();
    choices(AudioOutput::ZoneB)[kMute]->push();
    setSelection(AudioOutput::Amp, QStringLiteral("1"));
    setSelection(AudioOutput::PC, QStringLiteral("4"));
    setSelection(AudioOutput::ZoneA, QStringLiteral("4"));
    setSelection(AudioOutput::ZoneB, QStringLiteral("4"));
    sendAudio();
    PanelProperties& state = mPanel.properties();
    state.zoneB = state.zoneA;
    for (size_t i = 0; i < kChoices.size(); ++i)
        choices(AudioOutput::ZoneB)[i]->setValue(choices(AudioOutput::ZoneA)[i]->value());
}
