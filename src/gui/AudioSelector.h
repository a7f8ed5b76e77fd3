#pragma once

#include "platform/widgets/ElasticContainerControl.h"

#include <array>

class AudioPanel;
class ChoiceButton;
enum class AudioOutput;

// One audio output's selector, pc1, pc2, A/V and mute side by side, drawn for the panel's
// selector of that output.
class AudioSelector : public ElasticContainerControl {
    Q_OBJECT

public:
    // `outputName` names the output for people who cannot see the row ("Zone A audio").
    AudioSelector(AudioPanel& audio, AudioOutput output, const QString& outputName,
                  QWidget* parent = nullptr);

    // The button that stands for a code, or none for anything but "1" to "4".
    ChoiceButton* buttonFor(const QString& code) const;

    ChoiceButton* pc1;
    ChoiceButton* pc2;
    ChoiceButton* av;
    ChoiceButton* mute;

    const std::array<ChoiceButton*, 4>& buttons() const { return mButtons; }

private:
    std::array<ChoiceButton*, 4> mButtons;
};
