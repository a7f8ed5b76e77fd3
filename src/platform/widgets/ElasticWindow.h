#pragma once

#include "ProportionalScaler.h"

#include <QMainWindow>

// A main window whose controls keep their proportions when the operator resizes it. The owner
// places controls on canvas() with absolute geometry at design coordinates; the menu bar sits
// above the canvas and keeps its own size.
class ElasticWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ElasticWindow(QSize designSize, QWidget* parent = nullptr);

    QWidget* canvas() const { return m_canvas; }
    QSize designSize() const { return m_scaler.designSize(); }
    double xFactor() const { return m_scaler.xFactor(); }
    double yFactor() const { return m_scaler.yFactor(); }

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitCanvasToDesign();

    QWidget* m_canvas;
    ProportionalScaler m_scaler;
    QSize m_sizeSetHere;
    bool m_opened = false;
};
