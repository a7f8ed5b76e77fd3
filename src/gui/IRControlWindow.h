#pragma once

#include "platform/widgets/ElasticWindow.h"

#include <QComboBox>
#include <QPixmap>
#include <array>

class ClickableCanvas;
class IRPanel;
class Pictures;
class QLabel;
class QTimer;
class ControlPanelWindow;

// The IR control panel on screen: twelve keys of an A/V source's remote control and the Device
// menu, drawn for the panel model's IR panel, which does what a key means. The main window owns
// the one instance (ControlPanelWindow::irControl()).
class IRControlWindow : public ElasticWindow {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{422, 482};
    static constexpr int kButtonCount = 12;

    // Builds the window beside `main`; shown by the caller.
    IRControlWindow(ControlPanelWindow& main, IRPanel& ir, Pictures& pictures);

    IRPanel& model() const { return mIR; }

    // By state (0 normal, 1 pressed), then by key.
    std::array<std::array<QPixmap, kButtonCount>, 2> keyFaces;

    QLabel* deviceLabel;
    QComboBox* deviceMenu;
    std::array<ClickableCanvas*, kButtonCount> keys;
    // The model's learning timer.
    QTimer* learnTimer;

    void open();
    void paintFrame(QPainter& g);
    void fillDeviceMenu();
    bool keyPressed(int index);
    void keyAction(int index);
    void keyReleased(int index);
    void paintKey(int index, QPainter& g);

    // The frame around the keys for the window's present size, and its pen width.
    QRect frameRect() const;
    int frameBorderWidth() const;

signals:
    // The operator closed the window; it is deleted once the event loop runs again, and from
    // now on nobody may show it.
    void closed(IRControlWindow* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Beside the main window where the panel fits on a screen there; otherwise as near to that
    // as the main window's screen allows.
    void placeBeside(const QWidget& main);

    ControlPanelWindow& mMain;
    IRPanel& mIR;
    Pictures& mPictures;
};
