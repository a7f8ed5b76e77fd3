/*
 * Builds one output's row of four ChoiceButtons bound to the panel's choices for that output, each
 * named for screen readers as the output name plus its column head.
 */
#include "gui/AudioSelector.h"

#include "gui/ChoiceButton.h"
#include "model/AudioPanel.h"
#include "model/ChoiceControl.h"

#include <array>

namespace {
struct Choice {
    const char* spoken;
    int left;
};
// In the order of the column heads: PC1, PC2, A/V, MUTE.
constexpr std::array<Choice, 4> kChoices = {{
    {"PC1", 18},
    {"PC2", 57},
    {"A/V", 96},
    {"mute", 135},
}};
} // namespace

AudioSelector::AudioSelector(AudioPanel& audio, AudioOutput output, const QString& outputName,
                             QWidget* parent)
    : ElasticContainerControl(QSize(164, 41), parent) {
    std::array<ChoiceButton*, 4> buttons{};
    // Button i takes both kChoices[i] and choices(output)[i], so the two orders must agree: index
    // 3 is mute, placed at left 135 and spoken as, for example, "Zone A audio mute".
    for (size_t i = 0; i < kChoices.size(); ++i) {
        const Choice& choice = kChoices[i];
        auto* button = new ChoiceButton(*audio.choices(output)[i], QString(), this);
        button->setAccessibleName(outputName + QLatin1Char(' ') + QLatin1String(choice.spoken));
        button->setGeometry(choice.left, 9, 20, 20);
        buttons[i] = button;
    }
    pc1 = buttons[0];
    pc2 = buttons[1];
    av = buttons[2];
    mute = buttons[3];
}
