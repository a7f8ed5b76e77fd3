#include "model/ControlPanel.h"

#include "device/PanelSession.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/IRPanel.h"
#include "model/PortZonePanel.h"
#include "model/ScenePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"
#include "protocol/KelvaneProtocol.h"

namespace {
enum SetupRow { ChangeSerialPort = 0, ResetDatabase = 1, EnterIRLearningMode = 2 };

const QString kResetQuestion = QStringLiteral("You are about to reset the Tavrel Database.\r\rAre "
                                              "you sure you wish to perform this operation?");
} // namespace

ControlPanel::ControlPanel(PanelSession& session, QObject* parent)
    : QObject(parent), mSession(session), mVideo(nullptr), mAudio(nullptr), mPorts(nullptr),
      mStatus(new StatusLine(this)), mIR(nullptr), mScenes(nullptr) {
    mVideo = new VideoPanel(*this);
    mAudio = new AudioPanel(*this);
    mPorts = new PortZonePanel(*this);
    mIR = new IRPanel(*this);
    mScenes = new ScenePanel(*this);
    mMicOn = new ChoiceControl(QStringLiteral("MicOn"), mMicrophone, this);
    mMicOff = new ChoiceControl(QStringLiteral("MicOff"), mMicrophone, this);
    mMicOff->setValue(true);
    connect(mMicOn, &ChoiceControl::action, this, [this] { microphoneAction(true); });
    connect(mMicOff, &ChoiceControl::action, this, [this] { microphoneAction(false); });

    Clock& clock = session.platform().clock;
    mReset = new ButtonControl(QStringLiteral("BevelButton21"), ButtonControl::Kind::Momentary,
                               clock, this);
    mReset->setCaption(QStringLiteral("Reset"));
    connect(mReset, &ButtonControl::action, this, &ControlPanel::resetAction);
    mSetup =
        new ButtonControl(QStringLiteral("Setup"), ButtonControl::Kind::Momentary, clock, this);
    mSetup->setCaption(QStringLiteral("Setup"));
    for (const char* row : {"Change Serial Port", "Reset Database", "Enter IR Learning Mode"})
        mSetup->addMenuRow(QString::fromLatin1(row));

    mSession.setSysReadyVisibility([this](bool visible) { mStatus->ready().setVisible(visible); });
    mSession.setLineLostNotice([this](bool lost) { mStatus->showLineLost(lost); });
}

ControlPanel::~ControlPanel() {
    mSession.setSysReadyVisibility({});
    mSession.setLineLostNotice({});
}

void ControlPanel::start() {
    mScenes->reload();
    mSession.serialPort = mSession.platform().newSerialPort();
    mSession.portIndex = mSession.settings->serialPortIndex().value_or(0);
    mSession.portLocation = mSession.settings->serialPortLocation().value_or(QString());
    if (mSession.openSerialPort())
        systemInitialize();
    else
        // Nothing goes to the device, but the panel must show what is stored: a click on a
        // panel that shows its designed state would store that state over the operator's.
        showStoredState();
}

void ControlPanel::microphoneAction(bool on) {
    if ((on ? mMicOn : mMicOff)->value())
        mSession.systemWrite(KelvaneProtocol::microphone(on));
    if (mProperties.inited)
        mSession.settingsMessages->show(mSession.settings->storeMicrophone(on));
}

QList<std::pair<int, ButtonControl*>> ControlPanel::shortcuts() const {
    // Tested in this order on every key event.
    return {
        {Qt::Key_F1, &mVideo->avSource(0)},
        {Qt::Key_F2, &mVideo->avSource(1)},
        {Qt::Key_F3, &mVideo->avSource(2)},
        {Qt::Key_F4, &mVideo->avSource(3)},
        {Qt::Key_F5, &mVideo->sourceButton(VideoDisplay::ZoneA, VideoSource::PC1VGA)},
        {Qt::Key_F6, &mVideo->sourceButton(VideoDisplay::ZoneA, VideoSource::PC2VGA)},
        {Qt::Key_F7, &mVideo->sourceButton(VideoDisplay::ZoneA, VideoSource::Dark)},
        {Qt::Key_F8, &mVideo->sourceButton(VideoDisplay::ZoneA, VideoSource::AVIn)},
        {Qt::Key_F10, &mVideo->split()},
    };
}

void ControlPanel::functionKeysDown() {
    // The key that raised the event does not matter: whatever function keys are held now are
    // pressed, each to its end before the next is tested.
    const KeyState& keys = mSession.platform().keys;
    for (const auto& [key, button] : shortcuts()) {
        if (!keys.isKeyDown(key))
            continue;
        if (key != Qt::Key_F10)
            button->setValue(true);
        button->push();
    }
}

void ControlPanel::resetAction() {
    mIR->setLearning(false);
    mStatus->showReady();
    mStatus->splitText().setText(StatusLine::kSplitMode);
    mStatus->splitText().setVisible(mProperties.splitZones);
    mStatus->setHighlighted(false);
    emit mStatus->drawNow();
    systemInitialize();
}

void ControlPanel::sendRaw(const QString& text) {
    if (!text.isEmpty())
        mSession.systemWrite(text.toUtf8());
}

void ControlPanel::setupAction(int row, const QPoint& menuAt) {
    switch (row) {
    case ChangeSerialPort:
        changeSerialPort(menuAt);
        break;
    case ResetDatabase:
        resetDatabase();
        break;
    case EnterIRLearningMode:
        mIR->setLearning(true);
        mIR->learnIR();
        break;
    default:
        break;
    }
}

void ControlPanel::changeSerialPort(const QPoint& menuAt) {
    // Opening an open port succeeds, so either way the port is closed while the operator
    // chooses.
    if (mSession.serialPort && mSession.serialPort->open())
        mSession.serialPort->close();
    const QList<SerialPortList::Entry> ports = mSession.platform().serialPorts.ports();
    QList<Dialogs::MenuEntry> entries;
    for (qsizetype index = 0; index < ports.size(); ++index)
        entries.append(
            {ports.at(index).displayName, index == mSession.portIndex, static_cast<int>(index)});
    const std::optional<int> chosen = mSession.platform().dialogs.popupMenu(menuAt, entries);
    if (!chosen)
        return;
    // The port is opened by where it is, not by its place in a list that may have changed
    // while the menu was up.
    switchSerialPort(*chosen, ports.value(*chosen).systemLocation);
}

void ControlPanel::useSerialPort(int index, const QString& location) {
    const QList<SerialPortList::Entry> ports = mSession.platform().serialPorts.ports();
    // By where it is when the location is known, as a start finds it.
    qsizetype found = location.isEmpty() && index < ports.size() ? index : -1;
    for (qsizetype each = 0; found < 0 && each < ports.size(); ++each) {
        if (!location.isEmpty() && ports.at(each).systemLocation == location)
            found = each;
    }
    if (found < 0) {
        mSession.platform().dialogs.message(
            QStringLiteral("The serial port %1 is not on this computer; the panel keeps its port.")
                .arg(location.isEmpty() ? QString::number(index + 1) : location));
        return;
    }
    if (mSession.serialPort && mSession.serialPort->open())
        mSession.serialPort->close();
    switchSerialPort(static_cast<int>(found), location);
}

void ControlPanel::switchSerialPort(int index, const QString& location) {
    mSession.portIndex = index;
    mSession.portLocation = location;
    if (!mSession.serialPort)
        mSession.serialPort = mSession.platform().newSerialPort();
    const bool opened = mSession.openSerialPort();
    // A port that failed has set the index back to 0 and forgotten its location, and that is
    // what is stored then: the next start behaves as it always has.
    SettingsMessages& messages = *mSession.settingsMessages;
    messages.show(mSession.settings->storeSerialPort(mSession.portIndex));
    messages.show(mSession.settings->storeSerialPortLocation(mSession.portLocation));
    // The port did not open at the start: the device has never had the panel's state.
    if (opened && !mProperties.inited)
        systemInitialize();
}

void ControlPanel::resetDatabase() {
    const Dialogs::Answer answer = mSession.platform().dialogs.question(
        QStringLiteral("Reset Database"), kResetQuestion, Dialogs::Answer::No);
    if (answer != Dialogs::Answer::Yes)
        return;
    const SettingsMessages::Batch oneMessageEach(*mSession.settingsMessages);
    // All or nothing: a reset cut short must not leave tables without a row behind.
    mSession.settingsMessages->show(mSession.settings->resetToDefaults());
    systemInitialize();
}
