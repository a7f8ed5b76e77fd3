#pragma once

#include "platform/widgets/ElasticWindow.h"

#include <QComboBox>
#include <QPixmap>
#include <QTimer>
#include <array>

class ClickableCanvas;
class Module1;
class Pictures;
class QLabel;
class Window1;

// The IR control panel: twelve keys of an A/V source's remote control. Outside IR learning a
// key makes the Kelvane play the code it learned for that key of the chosen source; in learning
// mode it picks the key to teach, and the timer runs the teaching once a source is clicked.
// The main window owns the one instance (Window1::irControl()).
class IRControl : public ElasticWindow {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{422, 482};
    static constexpr int kButtonCount = 12;

    // Builds the window beside `main`, which it reports to; shown by the caller.
    IRControl(Window1& main, Pictures& pictures);

    // The key chosen for learning, 1 to 12; 0 until one is chosen.
    int LearningButton = 0;
    // By state (0 normal, 1 pressed), then by key.
    std::array<std::array<QPixmap, kButtonCount>, 2> Icons;

    QLabel* Label1;
    QComboBox* Device;
    std::array<ClickableCanvas*, kButtonCount> ControlButton;
    QTimer* IRLearnTimer;

    void Event_Open();
    void Event_Close();
    void Event_Paint(QPainter& g);
    void Device_Open();
    bool ControlButton_MouseDown(int index);
    void ControlButton_Action(int index);
    void ControlButton_MouseUp(int index);
    void ControlButton_Paint(int index, QPainter& g);
    void IRLearnTimer_Action();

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
    Module1& mModule;
    Pictures& mPictures;
    bool mLearningStepRunning = false;
};
