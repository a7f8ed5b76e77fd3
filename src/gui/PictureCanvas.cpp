/*
 * Holds one pixmap and paints it scaled over the widget's whole rect with smooth filtering,
 * painting nothing while it is null.
 */
#include "gui/PictureCanvas.h"

#include <QPainter>

PictureCanvas::PictureCanvas(QPixmap picture, QWidget* parent)
    : QWidget(parent), mPicture(std::move(picture)) {}

void PictureCanvas::paintEvent(QPaintEvent*) {
    if (mPicture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), mPicture);
}
