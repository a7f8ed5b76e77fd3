/*
 * Keeps a label's text, visibility and enabled state in step with a TextControl.
 */
#include "gui/LabelBinding.h"

#include "model/TextControl.h"

#include <QLabel>

void bindLabel(QLabel* label, const TextControl& text) {
    const auto follow = [label, &text] {
        label->setText(text.text());
        // Touches visibility only when the label's explicit hidden flag disagrees with the model.
        if (label->isHidden() == text.isVisible())
            label->setVisible(text.isVisible());
        label->setEnabled(text.isEnabled());
    };
    QObject::connect(&text, &TextControl::changed, label, follow);
    follow();
}
