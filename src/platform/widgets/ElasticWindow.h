#pragma once

#include "platform/widgets/ProportionalScaler.h"

#include <QMainWindow>

// A main window whose controls keep their proportions when the operator resizes it. The owner
// places controls on canvas() with absolute geometry at design coordinates; the menu bar sits
// above the canvas and keeps its own size.
class ElasticWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ElasticWindow(QSize designSize, QWidget* parent = nullptr);

    QWidget* canvas() const { return mCanvas; }
    QSize designSize() const { return mScaler.designSize(); }
    double xFactor() const { return mScaler.xFactor(); }
    double yFactor() const { return mScaler.yFactor(); }

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitCanvasToDesign();

    QWidget* mCanvas;
    ProportionalScaler mScaler;
    QSize mSizeSetHere;
    bool mOpened = false;
};
