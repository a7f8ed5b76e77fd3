#pragma once

#include "model/ChoiceGroup.h"
#include "model/PanelProperties.h"

#include <QObject>
#include <QString>
#include <array>

class ChoiceControl;
class ControlPanel;

// The four audio outputs, each with its selector.
enum class AudioOutput { Amp, PC, ZoneA, ZoneB };

// The audio matrix: its switch and the four selectors, with their handlers. On: every output
// plays what its selector says. Off: audio follows video, and the choices stored for On are
// protected until the matrix is switched on again.
class AudioPanel : public QObject {
    Q_OBJECT

public:
    static constexpr std::array<AudioOutput, 4> kOutputs = {AudioOutput::Amp, AudioOutput::PC,
                                                            AudioOutput::ZoneA, AudioOutput::ZoneB};

    explicit AudioPanel(ControlPanel& panel);

    ChoiceControl& matrixOn() const { return *mMatrixOn; }
    ChoiceControl& matrixOff() const { return *mMatrixOff; }
    // While true, audio changes store nothing and no selector switches the matrix on.
    bool dontChangeOff() const { return mDontChangeOff; }
    void setDontChangeOff(bool protect) { mDontChangeOff = protect; }

    // A selector's choices in the order of the column heads: PC1, PC2, A/V, mute.
    const std::array<ChoiceControl*, 4>& choices(AudioOutput output) const;
    // The choice that stands for a code, or none for anything but "1" to "4".
    ChoiceControl* choiceFor(AudioOutput output, const QString& code) const;
    // The choice that follows a display's source while the matrix is off: dark mutes.
    ChoiceControl& follower(AudioOutput output, VideoSource source) const;
    // The selector that follows a display while the matrix is off.
    static AudioOutput selectorFollowing(VideoDisplay display);

    // The code last chosen on a selector ("1" to "4"); the selected choice only shows it, and
    // the two may differ.
    QString selection(AudioOutput output) const;
    void setSelection(AudioOutput output, const QString& code);
    // Pushes the selector's choice for its selection, if it has one.
    void showSelection(AudioOutput output);

    // Stores the choices (unless protected) and sends the audio command.
    void sendAudio();
    // Puts the stored audio back: the switch (unless it was just switched on), the selections
    // and the command.
    void loadAudioSettings(bool fromMatrixOn);

private:
    struct Selector {
        ChoiceGroup group;
        std::array<ChoiceControl*, 4> choices{};
        QString selection;
    };

    Selector& selector(AudioOutput output) { return mSelectors[static_cast<size_t>(output)]; }
    const Selector& selector(AudioOutput output) const {
        return mSelectors[static_cast<size_t>(output)];
    }
    void choiceAction(AudioOutput output, const QString& code);
    void matrixOnAction();
    void matrixOffAction();

    ControlPanel& mPanel;
    ChoiceGroup mSwitch;
    ChoiceControl* mMatrixOn;
    ChoiceControl* mMatrixOff;
    bool mDontChangeOff = false;
    std::array<Selector, 4> mSelectors;
};
