#include "gui/AudioSelector.h"

#include "gui/ChoiceButton.h"
#include "model/AudioPanel.h"
#include "model/ChoiceControl.h"

namespace {
struct Choice {
    const char* code;
    const char* spoken;
    int left;
};
// In the order of the column heads: pc1, pc2, A/V, MUTE.
constexpr std::array<Choice, 4> kChoices = {{
    {"1", "PC1", 18},
    {"2", "PC2", 57},
    {"3", "A/V", 96},
    {"4", "mute", 135},
}};
} // namespace

AudioSelector::AudioSelector(AudioPanel& audio, AudioOutput output, const QString& outputName,
                             QWidget* parent)
    : ElasticContainerControl(QSize(164, 41), parent) {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        const Choice& choice = kChoices[i];
        auto* button = new ChoiceButton(*audio.choices(output)[i], QString(), this);
        button->setAccessibleName(outputName + QLatin1Char(' ') + QLatin1String(choice.spoken));
        button->setGeometry(choice.left, 9, 20, 20);
        mButtons[i] = button;
    }
    pc1 = mButtons[0];
    pc2 = mButtons[1];
    av = mButtons[2];
    mute = mButtons[3];
}

ChoiceButton* AudioSelector::buttonFor(const QString& code) const {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        if (code == QLatin1String(kChoices[i].code))
            return mButtons[i];
    }
    return nullptr;
}
