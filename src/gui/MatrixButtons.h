#pragma once

#include "platform/widgets/ElasticContainerControl.h"

#include <array>

class PushableRadioButton;
class Window1;

// One audio output's selector: PC1, PC2, A/V or mute. Selection is the code last chosen
// ("1" to "4"); the selected button only shows it, and the two may differ.
class MatrixButtons : public ElasticContainerControl {
    Q_OBJECT

public:
    // `outputName` names the output for people who cannot see the row ("Zone A audio").
    MatrixButtons(Window1& owner, const QString& outputName, QWidget* parent = nullptr);

    // The button that stands for a code, or none for anything but "1" to "4".
    PushableRadioButton* buttonFor(const QString& code) const;

    QString Selection;

    PushableRadioButton* PC1;
    PushableRadioButton* PC2;
    PushableRadioButton* AV;
    PushableRadioButton* Mute;

    const std::array<PushableRadioButton*, 4>& buttons() const { return mButtons; }

signals:
    void AudioChange(MatrixButtons* selector);

private:
    void Button_Action(const QString& code);
    void Button_MouseDown();

    Window1& mOwner;
    std::array<PushableRadioButton*, 4> mButtons;
};
