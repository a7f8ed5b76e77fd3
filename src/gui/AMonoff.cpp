#include "gui/AMonoff.h"

#include "gui/PushableRadioButton.h"
#include "model/AudioPanel.h"

AMonoff::AMonoff(AudioPanel& audio, QWidget* parent)
    : ElasticContainerControl(QSize(51, 45), parent),
      AudioMatrixOn(new PushableRadioButton(audio.matrixOn(), QStringLiteral("On"), this)),
      AudioMatrixOff(new PushableRadioButton(audio.matrixOff(), QStringLiteral("Off"), this)) {
    AudioMatrixOn->setGeometry(0, 0, 51, 20);
    AudioMatrixOff->setGeometry(0, 25, 51, 20);
}
