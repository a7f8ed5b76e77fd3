/*
 * StatusLine keeps the status line's two labels as TextControl objects it owns, both hidden until
 * shown, plus a highlight flag. The ready label's text switches between the ready and line-lost
 * wordings.
 */
#include "model/StatusLine.h"

#include "model/TextControl.h"

const QString StatusLine::kReady = QStringLiteral("System ready for commands");
const QString StatusLine::kLineLost =
    QStringLiteral("The device line is lost.  Choose its serial port under Setup.");
const QString StatusLine::kSplitMode = QStringLiteral("Split Mode Enabled");

// Both labels start hidden, so the status line is blank until something shows them.
StatusLine::StatusLine(QObject* parent)
    : QObject(parent), mReady(new TextControl(QStringLiteral("SysReady"), kReady, this)),
      mSplitText(new TextControl(QStringLiteral("SplitText"), kSplitMode, this)) {
    mReady->setVisible(false);
    mSplitText->setVisible(false);
}

// Repeating the same value emits nothing, so listeners redraw only on a real change.
void StatusLine::setHighlighted(bool highlighted) {
    if (mHighlighted == highlighted)
        return;
    mHighlighted = highlighted;
    emit highlightChanged();
}

// Clearing the lost state puts back the ready wording rather than leaving the last text.
void StatusLine::showLineLost(bool lost) {
    if (lost)
        mReady->setText(kLineLost);
    else
        showReady();
}

void StatusLine::showReady() {
    mReady->setText(kReady);
}
