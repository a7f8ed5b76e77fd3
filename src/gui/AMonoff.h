#pragma once

#include "platform/widgets/ElasticContainerControl.h"

class PushableRadioButton;
class Window1;

// The audio matrix switch. On: every output plays what its selector says. Off: audio follows
// video, and the choices stored for On are protected until the matrix is switched on again.
class AMonoff : public ElasticContainerControl {
    Q_OBJECT

public:
    explicit AMonoff(Window1& owner, QWidget* parent = nullptr);

    PushableRadioButton* AudioMatrixOn;
    PushableRadioButton* AudioMatrixOff;

    // While true, audio changes store nothing and no selector switches the matrix on.
    bool DontChangeOff = false;

signals:
    void MatrixTurnedOn(AMonoff* control);

private:
    void AudioMatrixOn_Action();
    void AudioMatrixOff_Action();

    Window1& mOwner;
};
