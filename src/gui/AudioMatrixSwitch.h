#pragma once

#include "platform/widgets/ElasticContainerControl.h"

class AudioPanel;
class ChoiceButton;

// The audio matrix switch, On above Off, drawn for the panel's audio matrix.
class AudioMatrixSwitch : public ElasticContainerControl {
    Q_OBJECT

public:
    explicit AudioMatrixSwitch(AudioPanel& audio, QWidget* parent = nullptr);

    ChoiceButton* matrixOn;
    ChoiceButton* matrixOff;
};
