#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QWidget;

// Keeps the controls placed on one surface (a window's canvas or a container) in proportion to
// that surface. Every control remembers its design geometry, font size and icon size, and each
// resize scales from those, so shrinking and growing a window many times never drifts.
class ProportionalScaler {
public:
    ProportionalScaler(QWidget* surface, QSize designSize);

    QSize designSize() const { return mDesignSize; }
    double xFactor() const { return mXFactor; }
    double yFactor() const { return mYFactor; }

    // Scales every control to the surface's present size. A control not seen before takes its
    // present geometry, font and icon size, divided by the factors in force until now, as design.
    void rescale();

private:
    struct Control {
        QPointer<QWidget> widget;
        QRectF geometry;
        qreal pointSize = -1;
        qreal pixelSize = -1;
        QSizeF iconSize;
    };

    QList<QWidget*> adoptNewControls();
    void collect(QWidget* parent, QList<QWidget*>& into) const;
    Control design(QWidget* widget) const;
    void apply(const Control& control) const;

    QWidget* mSurface;
    QSize mDesignSize;
    double mXFactor = 1.0;
    double mYFactor = 1.0;
    QHash<const QWidget*, Control> mControls;
};
