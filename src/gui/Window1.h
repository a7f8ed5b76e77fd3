#pragma once

#include "gui/UpdateServices.h"
#include "platform/widgets/ElasticWindow.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class AMonoff;
class IRControl;
class MatrixButtons;
class Module1;
class PictureCanvas;
class Pictures;
class PortZone;
class PushableBevel;
class PushableRadioButton;
class QDialog;
class QGroupBox;
class QLabel;
class QToolButton;
struct VideoRow;
class QAction;
class QMenuBar;
class StatusContainer;
class Tavrel;

// The operator's control panel. Every choice on it is stored and sent to the Kelvane at once;
// SystemInitialize puts the stored state back on the panel and the device.
class Window1 : public ElasticWindow {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{1001, 721};

    // The four displays and the four sources of each display's column.
    enum class Display { ZoneA, ZoneB, Monitor, Projector };
    enum class Source { Dark, PC1VGA, PC2VGA, AVIn };

    // `updates` reaches the update server; the defaults are the product's.
    Window1(Module1& module, Tavrel& application, Pictures& pictures, UpdateServices updates = {},
            QWidget* parent = nullptr);
    ~Window1() override;

    Module1& module() const { return mModule; }

    // The window's open handler: a quiet check for a newer build, then the stored serial port
    // and, once it is open, the stored state; nothing after the check when it ended in the
    // application's quit.
    void Event_Open();

    // Panel state.
    QString Monitor;
    QString Projector;
    QString ZoneA;
    QString ZoneB;
    QString AVSource;
    bool SplitZones = false;
    bool AudioMatrix = false;
    bool Inited = false;

    // Command builders: each stores its part of the state and sends its command.
    void VCommand();
    void AudioMatrixConfig();
    void WritePortZones();

    void SystemInitialize();
    // Puts the stored state on the panel's controls and properties without running a handler
    // or sending anything.
    void showStoredState();

    // Display and zone sources.
    void ZoneADark_Action();
    void ZoneAPC1VGA_Action();
    void ZoneAPC2VGA_Action();
    void ZoneAAVIn_Action();
    void ZoneBDark_Action();
    void ZoneBPC1VGA_Action();
    void ZoneBPC2VGA_Action();
    void ZoneBAVIn_Action();
    void MonitorDark_Action();
    void MonitorPC1VGA_Action();
    void MonitorPC2VGA_Action();
    void MonitorAVIn_Action();
    void ProjectorDark_Action();
    void ProjectorPC1VGA_Action();
    void ProjectorPC2VGA_Action();
    void ProjectorAVIn_Action();

    // Split mode, A/V sources, scaler.
    void Split_Action();
    void AV1Source_Action();
    void AV2Source_Action();
    void AV3Source_Action();
    void AV4Source_Action();
    void Scaler_Open();
    void Scaler_Action();

    // Audio.
    void SetAudio(MatrixButtons* selector);
    void LoadAudioSettings(bool fromMatrixOn);
    void ZoneAAudio_AudioChange();
    void AMonoff1_MatrixTurnedOn();

    // Microphone.
    void MicOn_Action();
    void MicOff_Action();
    void WriteMicValue(bool on);

    // IR control panel and learning.
    // The panel; built and shown beside this window when there is none (first use, or after
    // the operator closed it). A hidden panel is returned as it is.
    IRControl* irControl();
    // The panel if there is one, shown or hidden; nullptr otherwise. Builds nothing.
    IRControl* openIRControl() const;
    // The prompts for the next key to teach; nothing outside IR learning mode.
    void LearnIR();

    // The button of a display's column for a source.
    PushableBevel* sourceButton(Display display, Source source) const;

    // Title and column headings.
    QLabel* Label1;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* ZoneBLabel;
    PictureCanvas* Canvas1;
    PictureCanvas* Canvas2;

    // Source buttons, by column.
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

    // Keyboard shortcuts: every key event presses the buttons of the function keys held down.
    bool Event_KeyDown();

    // Reset, Quit and RS-232.
    void BevelButton21_Action();
    void BevelButton23_Action();
    void BevelButton24_Action();
    // How the application ends; tests watch it instead.
    void setQuitHandler(std::function<void()> quit) { mQuit = std::move(quit); }

    // Setup.
    void Setup_Open();
    void Setup_Action(int row);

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
    struct DisplayColumn {
        QString Window1::*code;
        std::array<PushableBevel*, 4> buttons; // by Source
        MatrixButtons* follower;
    };

    void buildControls();
    void nameControls();
    void DisplayButton_Action(Display display, Source source);
    void AVSourceButton_Action(int index);
    // The A/V source button whose command this is ("A3" is the button captioned AV2).
    PushableBevel* avSourceButtonSending(const QString& command) const;
    void setZoneBColumnShown(bool shown);
    // The display's column shows its code's button pressed and the others released, running
    // no handler; a code without a button changes nothing.
    void showCode(Display display);
    // The panel properties from the stored Video row.
    void takeStoredVideo(const VideoRow& video);
    DisplayColumn& column(Display display);

    void buildMenuBar();
    // Each button that a function key presses names its key in its tooltip.
    void nameShortcutKeys();
    // The IR panel was closed by its close box.
    void IRControl_Close();
    void changeSerialPort();
    void resetDatabase();

    Module1& mModule;
    Tavrel& mApplication;
    Pictures& mPictures;
    std::function<void()> mQuit;
    QPointer<QDialog> mAboutWindow;
    UpdateServices mUpdates;
    std::array<DisplayColumn, 4> mColumns;
    std::array<PushableBevel*, 4> mAVSources;
    QPointer<IRControl> mIRControl;
};
