#include "platform/widgets/TextFit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>
#include <algorithm>

namespace {
// Scaling a window scales text and room by the same factor, but glyph widths are rounded at
// every size; a text that only just fits at one size may not at another.
constexpr qreal kHeadroom = 0.97;
constexpr qreal kPointStep = 0.25;
constexpr qreal kSmallestPoints = 5.0;
constexpr int kSmallestPixels = 7;

bool smaller(QFont& font) {
    if (font.pointSizeF() > kSmallestPoints) {
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - kPointStep));
        return true;
    }
    if (font.pixelSize() > kSmallestPixels) {
        font.setPixelSize(font.pixelSize() - 1);
        return true;
    }
    return false;
}
} // namespace

namespace TextFit {

bool fits(const QFont& font, const QString& text, QSize room, bool wordWrap) {
    const QFontMetricsF metrics(font);
    if (wordWrap) {
        const QRectF bounds =
            metrics.boundingRect(QRectF(0, 0, room.width(), 1e6), Qt::TextWordWrap, text);
        return bounds.width() <= room.width() && bounds.height() <= room.height();
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qreal height = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
    return height <= room.height() &&
           std::all_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
               return metrics.horizontalAdvance(line) <= room.width();
           });
}

void shrinkToFit(QWidget* widget, const QStringList& texts, QSize room, bool wordWrap) {
    const QSize target(qFloor(room.width() * kHeadroom), qFloor(room.height() * kHeadroom));
    const auto allFit = [&](const QFont& font) {
        return std::all_of(texts.cbegin(), texts.cend(),
                           [&](const QString& text) { return fits(font, text, target, wordWrap); });
    };
    QFont font = widget->font();
    if (allFit(font))
        return;
    while (smaller(font) && !allFit(font)) {
    }
    widget->setFont(font);
}

void shrinkToFit(QLabel* label) {
    shrinkToFit(label, {label->text()}, label->contentsRect().size(), label->wordWrap());
}

} // namespace TextFit
