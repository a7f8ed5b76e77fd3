#pragma once

#include "gui/UpdateServices.h"
#include "model/PanelProperties.h"
#include "platform/widgets/ElasticWindow.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class AMonoff;
class ControlPanel;
class IRControl;
class MatrixButtons;
class PictureCanvas;
class Pictures;
class PortZone;
class PushableBevel;
class PushableRadioButton;
class QDialog;
class QGroupBox;
class QLabel;
class QToolButton;
class QAction;
class QMenuBar;
class StatusContainer;

// The operator's control panel on screen: every control of the panel model drawn at its design
// place, the menu bar, the function keys, and the windows the panel opens (IR panel, RS-232,
// About, updates). The behaviour lives in the model; this window shows it and forwards input.
class Window1 : public ElasticWindow {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{1001, 721};

    // `updates` reaches the update server; the defaults are the product's.
    Window1(ControlPanel& panel, Pictures& pictures, UpdateServices updates = {},
            QWidget* parent = nullptr);
    ~Window1() override;

    ControlPanel& panel() const { return mPanel; }

    // The window's open handler: a quiet check for a newer build, then the panel's start (the
    // stored serial port and, once it is open, the stored state); nothing after the check when
    // it ended in the application's quit.
    void Event_Open();

    // The IR control panel; built and shown beside this window when there is none (first use,
    // or after the operator closed it). A hidden panel is returned as it is.
    IRControl* irControl();
    // The panel if there is one, shown or hidden; nullptr otherwise. Builds nothing.
    IRControl* openIRControl() const;

    // The button of a display's column for a source.
    PushableBevel* sourceButton(VideoDisplay display, VideoSource source) const;

    // Title and column headings.
    QLabel* Label1;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* ZoneBLabel;
    PictureCanvas* Canvas1;
    PictureCanvas* Canvas2;

    // VideoSource buttons, by column.
    PushableBevel* ZoneADark;
    PushableBevel* ZoneAPC1VGA;
    PushableBevel* ZoneAPC2VGA;
    PushableBevel* ZoneAAVIn;
    PushableBevel* Split;
    PushableBevel* AV1Source;
    PushableBevel* AV2Source;
    PushableBevel* AV3Source;
    PushableBevel* AV4Source;
    PushableBevel* Scaler;
    PushableBevel* MonitorDark;
    PushableBevel* MonitorPC1VGA;
    PushableBevel* MonitorPC2VGA;
    PushableBevel* MonitorAVIn;
    PushableBevel* ProjectorDark;
    PushableBevel* ProjectorPC1VGA;
    PushableBevel* ProjectorPC2VGA;
    PushableBevel* ProjectorAVIn;
    PushableBevel* ZoneBDark;
    PushableBevel* ZoneBPC1VGA;
    PushableBevel* ZoneBPC2VGA;
    PushableBevel* ZoneBAVIn;

    StatusContainer* StatusContainer1;

    // "Audio Matrix".
    QGroupBox* GroupBox1;
    AMonoff* AMonoff1;
    MatrixButtons* AmpAudio;
    MatrixButtons* PCAudio;
    MatrixButtons* ZoneAAudio;
    MatrixButtons* ZoneBAudio;

    // "Port Zone Matrix".
    QGroupBox* GroupBox2;
    std::array<PortZone*, 8> PortZones;

    // "Control".
    QGroupBox* GroupBox4;
    QToolButton* BevelButton21;
    QToolButton* Setup;
    QToolButton* BevelButton23;
    QToolButton* BevelButton24;

    // Microphone.
    QGroupBox* GroupBox5;
    QLabel* Label26;
    PushableRadioButton* MicOn;
    PushableRadioButton* MicOff;

    PictureCanvas* Canvas3;

    // Quit and RS-232.
    void BevelButton23_Action();
    void BevelButton24_Action();
    // How the application ends; tests watch it instead.
    void setQuitHandler(std::function<void()> quit) { mQuit = std::move(quit); }

    // Menu bar.
    QMenuBar* MenuBar1;
    QAction* menuItem(const QString& name) const;
    void _About_Action();
    void _OpenIR_Action();
    void _CheckUpdate_Action();
    void _FileQuit_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildControlButtons();
    void nameControls();
    void bindLabels();
    void buildMenuBar();
    // Each button that a function key presses names its key in its tooltip.
    void nameShortcutKeys();
    // Learning wants the IR panel on screen.
    void showIRControl();
    // The IR panel was closed by its close box.
    void IRControl_Close();

    ControlPanel& mPanel;
    Pictures& mPictures;
    std::function<void()> mQuit;
    QPointer<QDialog> mAboutWindow;
    UpdateServices mUpdates;
    QPointer<IRControl> mIRControl;
};
