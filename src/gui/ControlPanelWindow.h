#pragma once

#include "gui/UpdateServices.h"
#include "model/PanelProperties.h"
#include "platform/widgets/ElasticWindow.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class AudioMatrixSwitch;
class ControlPanel;
class IRControlWindow;
class ManageScenesWindow;
class AudioSelector;
class PictureCanvas;
class Pictures;
class PortZoneColumn;
class RemotePanelService;
class RemotePanelWindow;
class BevelButton;
class ChoiceButton;
class QDialog;
class QGroupBox;
class QLabel;
class QToolButton;
class QAction;
class QMenuBar;
class StatusLineView;

// The widgets of the control panel window, each drawn for its model control. The window keeps
// them to itself: tests and assistive tools find a widget by its object name.
struct ControlPanelWidgets {
    // Title and column headings.
    QLabel* titleLabel;
    QLabel* zoneAHeading;
    QLabel* avSourceHeading;
    QLabel* monitorHeading;
    QLabel* projectorHeading;
    QLabel* zoneBHeading;
    PictureCanvas* monitorPicture;
    PictureCanvas* projectorPicture;

    // Source buttons, by column.
    BevelButton* zoneADark;
    BevelButton* zoneAPC1VGA;
    BevelButton* zoneAPC2VGA;
    BevelButton* zoneAAVIn;
    BevelButton* splitButton;
    BevelButton* av1Source;
    BevelButton* av2Source;
    BevelButton* av3Source;
    BevelButton* av4Source;
    BevelButton* scalerButton;
    BevelButton* monitorDark;
    BevelButton* monitorPC1VGA;
    BevelButton* monitorPC2VGA;
    BevelButton* monitorAVIn;
    BevelButton* projectorDark;
    BevelButton* projectorPC1VGA;
    BevelButton* projectorPC2VGA;
    BevelButton* projectorAVIn;
    BevelButton* zoneBDark;
    BevelButton* zoneBPC1VGA;
    BevelButton* zoneBPC2VGA;
    BevelButton* zoneBAVIn;

    StatusLineView* statusLine;

    // "Audio Matrix".
    QGroupBox* audioMatrixBox;
    AudioMatrixSwitch* audioMatrixSwitch;
    AudioSelector* ampAudio;
    AudioSelector* pcAudio;
    AudioSelector* zoneAAudio;
    AudioSelector* zoneBAudio;

    // "Port Zone Matrix".
    QGroupBox* portZoneBox;
    std::array<PortZoneColumn*, 8> portZones;

    // "Control".
    QGroupBox* controlBox;
    QToolButton* resetButton;
    QToolButton* setupButton;
    QToolButton* quitButton;
    QToolButton* rs232Button;

    // Microphone.
    QGroupBox* microphoneBox;
    QLabel* microphoneLabel;
    ChoiceButton* microphoneOn;
    ChoiceButton* microphoneOff;

    PictureCanvas* logo;

    QMenuBar* mainMenuBar;
};

// The operator's control panel on screen: every control of the panel model drawn at its design
// place, the menu bar, the function keys, and the windows the panel opens (IR panel, RS-232,
// About, updates, scenes). The behaviour lives in the model; this window shows it and forwards
// input.
class ControlPanelWindow : public ElasticWindow, private ControlPanelWidgets {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{1001, 721};

    // `updates` reaches the update server; the defaults are the product's.
    ControlPanelWindow(ControlPanel& panel, Pictures& pictures, UpdateServices updates = {},
                       QWidget* parent = nullptr);
    ~ControlPanelWindow() override;

    ControlPanel& panel() const { return mPanel; }

    // The window's open handler: a quiet check for a newer build, then the panel's start (the
    // stored serial port and, once it is open, the stored state); nothing after the check when
    // it ended in the application's quit.
    void open();

    // The IR control panel; built and shown beside this window when there is none (first use,
    // or after the operator closed it). A hidden panel is returned as it is.
    IRControlWindow* irControl();
    // The panel if there is one, shown or hidden; nullptr otherwise. Builds nothing.
    IRControlWindow* openIRControl() const;

    // The remote panel that File > Remote Panel shows; the item does nothing until there is one.
    void setRemotePanel(RemotePanelService& service);

    // The button of a display's column for a source.
    BevelButton* sourceButton(VideoDisplay display, VideoSource source) const;

    // Quit and RS-232.
    void quit();
    void openRS232Window();
    // How the application ends; tests watch it instead.
    void setQuitHandler(std::function<void()> quit) { mQuit = std::move(quit); }

    // Menu bar.
    QAction* menuItem(const QString& name) const;
    void showAbout();
    void toggleIRControl();
    void checkForUpdates();
    void quitFromMenu();
    // The one Remote Panel window, brought to the front.
    void openRemotePanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildControlButtons();
    void nameControls();
    void bindLabels();
    void buildMenuBar();
    void exportScenes();
    void importScenes();
    // The one Manage Scenes window, brought to the front.
    void manageScenes();
    // Each button that a function key presses names its key in its tooltip.
    void nameShortcutKeys();
    // Learning wants the IR panel on screen.
    void showIRControl();
    // The IR panel was closed by its close box.
    void irControlClosed();

    ControlPanel& mPanel;
    Pictures& mPictures;
    std::function<void()> mQuit;
    QPointer<QDialog> mAboutWindow;
    UpdateServices mUpdates;
    QPointer<IRControlWindow> mIRControl;
    QPointer<ManageScenesWindow> mScenesWindow;
    RemotePanelService* mRemotePanel = nullptr;
    QPointer<RemotePanelWindow> mRemotePanelWindow;
};
