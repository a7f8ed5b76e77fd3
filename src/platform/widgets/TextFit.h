#pragma once

#include <QSize>
#include <QStringList>

class QFont;
class QLabel;
class QWidget;

// Controls keep their places at the design size whatever the desktop's type size is; a text too
// large for its control is set a little smaller instead of being cut.
namespace TextFit {

// Whether every line of `text` fits `room` in `font`. Word-wrapped text is wrapped to the
// room's width first.
bool fits(const QFont& font, const QString& text, QSize room, bool wordWrap = false);

// Lowers the widget's type size until each of `texts` fits `room`; a widget whose texts fit
// already keeps its font.
void shrinkToFit(QWidget* widget, const QStringList& texts, QSize room, bool wordWrap = false);

// The same for a label and the text it shows now, in the room its frame and margins leave.
void shrinkToFit(QLabel* label);

} // namespace TextFit
