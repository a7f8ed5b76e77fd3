/*
 * One output's row of four radio buttons built from the kChoices table, each carrying a code from
 * "1" to "4". A click stores that code in Selection, has the owning window reconfigure the audio
 * matrix, may switch the matrix on, and emits AudioChange; a press just before it clears the
 * matrix's DontChangeOff flag.
 */
#include "gui/MatrixButtons.h"

#include "gui/AMonoff.h"
#include "gui/PushableRadioButton.h"
#include "gui/Window1.h"

namespace {
// One button's entry: its object name, the code passed to Button_Action, the word added to the
// accessible name, and its left edge in pixels.
struct Choice {
    const char* objectName;
    const char* code;
    const char* spoken;
    int left;
};
// In the order of the column heads: PC1, PC2, A/V, MUTE.
constexpr std::array<Choice, 4> kChoices = {{
    {"PC1", "1", "PC1", 18},
    {"PC2", "2", "PC2", 57},
    {"AV", "3", "A/V", 96},
    {"Mute", "4", "mute", 135},
}};
} // namespace

MatrixButtons::MatrixButtons(Window1& owner, const QString& outputName, QWidget* parent)
    : ElasticContainerControl(QSize(164, 41), parent), mOwner(owner) {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        const Choice& choice = kChoices[i];
        auto* button = new PushableRadioButton(QString(), this);
        button->setObjectName(QString::fromLatin1(choice.objectName));
        button->setAccessibleName(outputName + QLatin1Char(' ') + QLatin1String(choice.spoken));
        button->setGeometry(choice.left, 9, 20, 20);
        const QString code = QString::fromLatin1(choice.code);
        connect(button, &PushableRadioButton::Action, this, [this, code] { Button_Action(code); });
        connect(button, &PushableRadioButton::MouseDown, this, [this] { Button_MouseDown(); });
        mButtons[i] = button;
    }
    PC1 = mButtons[0];
    PC2 = mButtons[1];
    AV = mButtons[2];
    Mute = mButtons[3];
    // Mute starts selected.
    Mute->setValue(true);
}

PushableRadioButton* MatrixButtons::buttonFor(const QString& code) const {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        if (code == QLatin1String(kChoices[i].code))
            return mButtons[i];
    }
    return nullptr;
}

void MatrixButtons::Button_Action(const QString& code) {
    Selection = code;
    mOwner.AudioMatrixConfig();
    // A source chosen by hand while the matrix is off switches it on.
    AMonoff& matrix = *mOwner.AMonoff1;
    if (matrix.AudioMatrixOff->Value() && !matrix.DontChangeOff)
        matrix.AudioMatrixOn->Push();
    emit AudioChange(this);
}

// Qt emits pressed before clicked, so a click by hand clears DontChangeOff before Button_Action
// reads it; Push emits only Action and never passes through here.
void MatrixButtons::Button_MouseDown() {
    mOwner.AMonoff1->DontChangeOff = false;
}
