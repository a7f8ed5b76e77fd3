#pragma once

class QLabel;
class TextControl;

// The label shows its model text as it changes: what it says, whether it is shown and usable.
// A label that was never hidden is shown with its window, not by itself before it.
void bindLabel(QLabel* label, const TextControl& text);
