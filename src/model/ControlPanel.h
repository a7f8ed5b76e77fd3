#pragma once

#include "model/ChoiceGroup.h"
#include "model/PanelProperties.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <utility>

class AudioPanel;
class ButtonControl;
class ChoiceControl;
class IRPanel;
class PanelSession;
class PortZonePanel;
class ScenePanel;
class StatusLine;
class VideoPanel;
struct VideoRow;

// The operator's control panel without its drawing: every control a handler reads or sets, the
// panel properties and every handler. Each choice is stored and sent to the Kelvane at once;
// systemInitialize puts the stored state back on the panel and the device. Any view follows the
// controls' signals and forwards the operator's clicks to them.
class ControlPanel : public QObject {
    Q_OBJECT

public:
    explicit ControlPanel(PanelSession& session, QObject* parent = nullptr);
    ~ControlPanel() override;

    PanelSession& session() const { return mSession; }
    PanelProperties& properties() { return mProperties; }
    const PanelProperties& properties() const { return mProperties; }

    VideoPanel& video() const { return *mVideo; }
    AudioPanel& audio() const { return *mAudio; }
    PortZonePanel& ports() const { return *mPorts; }
    StatusLine& status() const { return *mStatus; }
    IRPanel& ir() const { return *mIR; }
    ScenePanel& scenes() const { return *mScenes; }
    ChoiceControl& microphoneOn() const { return *mMicOn; }
    ChoiceControl& microphoneOff() const { return *mMicOff; }
    ButtonControl& resetButton() const { return *mReset; }
    // Its menu rows: change the serial port, reset the settings, IR learning mode.
    ButtonControl& setupButton() const { return *mSetup; }

    // Opens the stored serial port and, once it is open, restores the stored state; without a
    // port the panel only shows what is stored.
    void start();
    void systemInitialize();
    // Puts the stored state on the controls and properties without running a handler or
    // sending anything.
    void showStoredState();
    // A row of the Setup menu; a port menu pops up at `menuAt`.
    void setupAction(int row, const QPoint& menuAt);
    // Every function key held down now presses its button, in a fixed order.
    void functionKeysDown();
    // The function keys and the buttons they press.
    QList<std::pair<int, ButtonControl*>> shortcuts() const;
    // Opens the serial port at this system location (without one, at this place in the list),
    // when this computer has it, and keeps it as the chosen port.
    void useSerialPort(int index, const QString& location);
    // The RS-232 window's text goes to the device untouched.
    void sendRaw(const QString& text);

private:
    void microphoneAction(bool on);
    void resetAction();
    void changeSerialPort(const QPoint& menuAt);
    void switchSerialPort(int index, const QString& location);
    void resetDatabase();
    // The panel properties from the stored Video row.
    void takeStoredVideo(const VideoRow& video);

    PanelSession& mSession;
    PanelProperties mProperties;
    VideoPanel* mVideo;
    AudioPanel* mAudio;
    PortZonePanel* mPorts;
    StatusLine* mStatus;
    IRPanel* mIR;
    ScenePanel* mScenes;
    ChoiceGroup mMicrophone;
    ChoiceControl* mMicOn;
    ChoiceControl* mMicOff;
    ButtonControl* mReset;
    ButtonControl* mSetup;
};
