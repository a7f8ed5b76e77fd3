#pragma once

#include "platform/widgets/ElasticContainerControl.h"

class AudioPanel;
class ChoiceButton;
enum class AudioOutput;

// One audio output's selector, PC1, PC2, A/V and mute side by side, drawn for the panel's
// selector of that output.
class AudioSelector : public ElasticContainerControl {
    Q_OBJECT

public:
    // `outputName` names the output for people who cannot see the row ("Zone A audio").
    AudioSelector(AudioPanel& audio, AudioOutput output, const QString& outputName,
                  QWidget* parent = nullptr);

    ChoiceButton* pc1;
    ChoiceButton* pc2;
    ChoiceButton* av;
    ChoiceButton* mute;
};
