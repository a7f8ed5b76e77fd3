/*
 * TextControl holds a label's text, visibility and enabled state. Each setter emits the one
 * changed() signal, and only when the value really differs.
 */
#include "model/TextControl.h"

TextControl::TextControl(const QString& name, const QString& text, QObject* parent)
    : QObject(parent), mText(text) {
    // The object name is how the label is matched to its widget counterpart.
    setObjectName(name);
}

void TextControl::setText(const QString& text) {
    if (mText == text)
        return;
    mText = text;
    emit changed();
}

void TextControl::setVisible(bool visible) {
    if (mVisible == visible)
        return;
    mVisible = visible;
    emit changed();
}

void TextControl::setEnabled(bool enabled) {
    if (mEnabled == enabled)
        return;
    mEnabled = enabled;
    emit changed();
}
