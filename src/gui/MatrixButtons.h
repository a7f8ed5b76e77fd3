#pragma once

#include "platform/widgets/ElasticContainerControl.h"

#include <array>

class AudioPanel;
class PushableRadioButton;
enum class AudioOutput;

// One audio output's selector, PC1, PC2, A/V and mute side by side, drawn for the panel's
// selector of that output.
class MatrixButtons : public ElasticContainerControl {
    Q_OBJECT

public:
    // `outputName` names the output for people who cannot see the row ("Zone A audio").
    MatrixButtons(AudioPanel& audio, AudioOutput output, const QString& outputName,
                  QWidget* parent = nullptr);

    // The button that stands for a code, or none for anything but "1" to "4".
    PushableRadioButton* buttonFor(const QString& code) const;

    PushableRadioButton* PC1;
    PushableRadioButton* PC2;
    PushableRadioButton* AV;
    PushableRadioButton* Mute;

    const std::array<PushableRadioButton*, 4>& buttons() const { return mButtons; }

private:
    std::array<PushableRadioButton*, 4> mButtons;
};
