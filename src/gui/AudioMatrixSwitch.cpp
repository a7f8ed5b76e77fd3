/*
 * Stacks ChoiceButtons for the panel's matrixOn and matrixOff choices, with Off 25 pixels below
 * On, in a 51 by 45 control.
 */
#include "gui/AudioMatrixSwitch.h"

#include "gui/ChoiceButton.h"
#include "model/AudioPanel.h"

AudioMatrixSwitch::AudioMatrixSwitch(AudioPanel& audio, QWidget* parent)
    : ElasticContainerControl(QSize(51, 45), parent),
      matrixOn(new ChoiceButton(audio.matrixOn(), QStringLiteral("On"), this)),
      matrixOff(new ChoiceButton(audio.matrixOff(), QStringLiteral("Off"), this)) {
    matrixOn->setGeometry(0, 0, 51, 20);
    matrixOff->setGeometry(0, 25, 51, 20);
}
