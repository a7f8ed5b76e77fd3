#pragma once

#include <QProxyStyle>

class QToolButton;

// The look of the panel's bevel buttons: a light raised face, and a strong blue one while a
// button is pressed or stays pressed, since the pressed button of a column is the only sign of
// what a display shows. The faces do not follow the desktop's colours, so neither do their
// captions: each face has a caption colour of its own. Everything else is the application's own
// style.
class BevelStyle : public QProxyStyle {
public:
    BevelStyle();

    // The room a button of this style leaves its caption: inside the face's padding, beside its
    // icon and clear of its menu's arrow.
    static QSize captionRoom(const QToolButton& button);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
