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
class Window1;

// The IR control panel on screen: twelve keys of an A/V source's remote control and the Device
// menu, drawn for the panel model's IR panel, which does what a key means. The main window owns
// the one instance (Window1::irControl()).
class IRControl : public ElasticWindow {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{422, 482};
    static constexpr int kButtonCount = 12;

    // Builds the window beside `main`; shown by the caller.
    IRControl(Window1& main, IRPanel& ir, Pictures& pictures);

    IRPanel& model() const { return mIR; }

    // By state (0 normal, 1 pressed), then by key.
    std::array<std::array<QPixmap, kButtonCount>, 2> Icons;

    QLabel* Label1;
    QComboBox* Device;
    std::array<ClickableCanvas*, kButtonCount> ControlButton;
    // The model's learning timer.
    QTimer* IRLearnTimer;

    void Event_Open();
    void Event_Close();
    void Event_Paint(QPainter& g);
    void Device_Open();
    bool ControlButton_MouseDown(int index);
    void ControlButton_Action(int index);
    void ControlButton_MouseUp(int index);
    void ControlButton_Paint(int index, QPainter& g);

    // The frame around the keys for the window's present size, and its pen width.
    QRect frameRect() const;
    int frameBorderWidth() const;

signals:
    // The operator closed the window; it is deleted once the event loop runs again, and from
    // now on nobody may show it.
    void Closed(IRControl* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Beside the main window where the panel fits on a screen there; otherwise as near to that
    // as the main window's screen allows.
    void placeBeside(const QWidget& main);

    Window1& mMain;
    IRPanel& mIR;
    Pictures& mPictures;
};
