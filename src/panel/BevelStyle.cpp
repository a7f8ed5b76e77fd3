#include "BevelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace {
// Room between the face's edge and what is written on it, and the size of a menu's arrow.
constexpr QSize kPadding{6, 2};
constexpr QSize kArrow{9, 7};

bool isDown(const QStyleOption* option) {
    return option->state & (QStyle::State_Sunken | QStyle::State_On);
}
} // namespace

// The proxy owns its base; a fresh copy of the application's style keeps the two apart.
BevelStyle::BevelStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void BevelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // The only arrow on a tool button is its menu's: at the right, half-way down.
    if (element == PE_IndicatorArrowDown && qobject_cast<const QToolButton*>(widget)) {
        QStyleOption arrow(*option);
        const QRect face = widget->rect();
        arrow.rect =
            QRect(face.right() - kPadding.width() - kArrow.width(),
                  face.center().y() - kArrow.height() / 2, kArrow.width(), kArrow.height());
        QProxyStyle::drawPrimitive(element, &arrow, painter, widget);
        return;
    }
    if (element != PE_PanelButtonTool) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool down = isDown(option);
    const bool hovered = (option->state & State_MouseOver) && (option->state & State_Enabled);
    QLinearGradient face(option->rect.topLeft(), option->rect.bottomLeft());
    face.setColorAt(0, down ? QColor(0x3f, 0x74, 0xc4) : QColor(0xfd, 0xfd, 0xfd));
    face.setColorAt(1, down ? QColor(0x2b, 0x5a, 0xa3) : QColor(0xdf, 0xe3, 0xe8));
    const QColor border = down      ? QColor(0x23, 0x4f, 0x8f)
                          : hovered ? QColor(0x4a, 0x78, 0xb8)
                                    : QColor(0x8a, 0x90, 0x99);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(border);
    painter->setBrush(face);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter->restore();
}

void BevelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (element != CE_ToolButtonLabel || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionToolButton label(*button);
    label.rect = label.rect.adjusted(kPadding.width(), kPadding.height(), -kPadding.width(),
                                     -kPadding.height());
    // White writing on the blue face.
    if (isDown(option) && (option->state & State_Enabled)) {
        label.palette.setColor(QPalette::ButtonText, Qt::white);
        label.palette.setColor(QPalette::WindowText, Qt::white);
    }
    QProxyStyle::drawControl(element, &label, painter, widget);
}
