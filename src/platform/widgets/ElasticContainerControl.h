#pragma once

#include "platform/widgets/ProportionalScaler.h"

#include <QWidget>

// A group of controls that scales as one control on its window and scales its own children
// from its own design size. Children are placed with absolute geometry at design coordinates.
class ElasticContainerControl : public QWidget {
    Q_OBJECT

public:
    explicit ElasticContainerControl(QSize designSize, QWidget* parent = nullptr);

    QSize designSize() const { return mScaler.designSize(); }
    double xFactor() const { return mScaler.xFactor(); }
    double yFactor() const { return mScaler.yFactor(); }

    // Scales the children to the container's present size. Resizing does this by itself; the
    // window calls it for a hidden container, which hears of its new size only when shown.
    void rescaleControls();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ProportionalScaler mScaler;
};
