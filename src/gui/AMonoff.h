#pragma once

#include "platform/widgets/ElasticContainerControl.h"

class AudioPanel;
class PushableRadioButton;

// The audio matrix switch, On above Off, drawn for the panel's audio matrix.
class AMonoff : public ElasticContainerControl {
    Q_OBJECT

public:
    explicit AMonoff(AudioPanel& audio, QWidget* parent = nullptr);

    PushableRadioButton* AudioMatrixOn;
    PushableRadioButton* AudioMatrixOff;
};
