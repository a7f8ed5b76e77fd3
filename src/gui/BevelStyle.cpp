#include "gui/BevelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace {
// Room between the face's edge and what is written on it, and the size of a menu's arrow.
constexpr QSize kPadding{6, 2};
constexpr QSize kArrow{9, 7};
// The text of a button with an icon starts this far past the icon (Qt's own layout).
constexpr int kIconGap = 4;

const QColor kRaisedTop(0xfd, 0xfd, 0xfd);
const QColor kRaisedBottom(0xdf, 0xe3, 0xe8);
const QColor kPressedTop(0x3f, 0x74, 0xc4);
const QColor kPressedBottom(0x2b, 0x5a, 0xa3);
const QColor kRaisedCaption(0x1b, 0x1f, 0x24);
const QColor kPressedCaption(Qt::white);
const QColor kDisabledCaption(0x6b, 0x70, 0x78);

bool isDown(const QStyleOption* option) {
    return option->state & (QStyle::State_Sunken | QStyle::State_On);
}

// Writing that reads on the face this option is drawn with, whatever the desktop's palette.
QPalette captionPalette(const QStyleOption* option) {
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor caption = !enabled         ? kDisabledCaption
                           : isDown(option) ? kPressedCaption
                                            : kRaisedCaption;
    QPalette palette = option->palette;
    for (const QPalette::ColorRole role :
         {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        palette.setColor(role, caption);
    return palette;
}

// Where the caption goes: inside the padding, left of the menu's arrow if there is one.
QRect captionRect(const QRect& face, bool hasMenu) {
    QRect room =
        face.adjusted(kPadding.width(), kPadding.height(), -kPadding.width(), -kPadding.height());
    if (hasMenu)
        room.setRight(room.right() - kArrow.width() - kPadding.width());
    return room;
}
} // namespace

// The proxy owns its base; a fresh copy of the application's style keeps the two apart.
BevelStyle::BevelStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QSize BevelStyle::captionRoom(const QToolButton& button) {
    QSize room = captionRect(button.rect(), button.menu() != nullptr).size();
    if (!button.icon().isNull() && button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        room.rwidth() -= button.iconSize().width() + kIconGap;
    return room;
}

void BevelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // The only arrow on a tool button is its menu's: at the right, half-way down.
    if (element == PE_IndicatorArrowDown && qobject_cast<const QToolButton*>(widget)) {
        QStyleOption arrow(*option);
        const QRect face = widget->rect();
        arrow.rect =
            QRect(face.right() - kPadding.width() - kArrow.width(),
                  face.center().y() - kArrow.height() / 2, kArrow.width(), kArrow.height());
        arrow.palette = captionPalette(option);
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
    face.setColorAt(0, down ? kPressedTop : kRaisedTop);
    face.setColorAt(1, down ? kPressedBottom : kRaisedBottom);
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
    // Measured from the face itself, as captionRoom measures it.
    const QRect face = widget ? widget->rect() : label.rect;
    label.rect = captionRect(face, button->features & QStyleOptionToolButton::HasMenu);
    label.palette = captionPalette(option);
    QProxyStyle::drawControl(element, &label, painter, widget);
}
