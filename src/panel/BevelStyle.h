#pragma once

#include <QProxyStyle>

// The look of the panel's bevel buttons: a light raised face, and a strong blue one while a
// button is pressed or stays pressed, since the pressed button of a column is the only sign of
// what a display shows. Everything else is the application's own style.
class BevelStyle : public QProxyStyle {
public:
    BevelStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
