// The Setup button: choosing the serial port, resetting the settings, IR learning mode.

#include "device/Module1.h"
#include "device/Tavrel.h"
#include "gui/Window1.h"

#include <QMenu>
#include <QToolButton>

namespace {
enum SetupRow { ChangeSerialPort = 0, ResetDatabase = 1, EnterIRLearningMode = 2 };

const QString kResetQuestion = QStringLiteral("You are about to reset the Tavrel Database.\r\rAre "
                                              "you sure you wish to perform this operation?");
} // namespace

void Window1::Setup_Open() {
    auto* menu = new QMenu(Setup);
    for (const char* row : {"Change Serial Port", "Reset Database", "Enter IR Learning Mode"})
        menu->addAction(QString::fromLatin1(row));
    Setup->setMenu(menu);
    Setup->setPopupMode(QToolButton::InstantPopup);
    connect(menu, &QMenu::triggered, this, [this, menu](QAction* row) {
        Setup_Action(static_cast<int>(menu->actions().indexOf(row)));
    });
}

void Window1::Setup_Action(int row) {
    switch (row) {
    case ChangeSerialPort:
        changeSerialPort();
        break;
    case ResetDatabase:
        resetDatabase();
        break;
    case EnterIRLearningMode:
        mModule.IRLearningMode = true;
        LearnIR();
        break;
    default:
        break;
    }
}

void Window1::changeSerialPort() {
    // Opening an open port succeeds, so either way the port is closed while the operator
    // chooses.
    if (mModule.Serial1 && mModule.Serial1->open())
        mModule.Serial1->close();
    const QList<SerialPortList::Entry> ports = mModule.platform().serialPorts.ports();
    QList<Dialogs::MenuEntry> entries;
    for (qsizetype index = 0; index < ports.size(); ++index)
        entries.append(
            {ports.at(index).displayName, index == mModule.PortDuSerial, static_cast<int>(index)});
    const std::optional<int> chosen =
        mModule.platform().dialogs.popupMenu(Setup->mapToGlobal(QPoint(0, 0)), entries);
    if (!chosen)
        return;
    mModule.PortDuSerial = *chosen;
    // The port is opened by where it is, not by its place in a list that may have changed
    // while the menu was up.
    mModule.PortLocation = ports.value(*chosen).systemLocation;
    if (!mModule.Serial1)
        mModule.Serial1 = mModule.platform().newSerialPort();
    const bool opened = mModule.OpenSerialPort();
    // A port that failed has set the index back to 0 and forgotten its location, and that is
    // what is stored then: the next start behaves as it always has.
    mModule.settingsMessages->show(mModule.TavrelDB->storeSerialPort(mModule.PortDuSerial));
    mModule.settingsMessages->show(mModule.TavrelDB->storeSerialPortLocation(mModule.PortLocation));
    // The port did not open at the start: the device has never had the panel's state.
    if (opened && !Inited)
        SystemInitialize();
}

void Window1::resetDatabase() {
    const Dialogs::Answer answer = mModule.platform().dialogs.question(
        QStringLiteral("Reset Database"), kResetQuestion, Dialogs::Answer::No);
    if (answer != Dialogs::Answer::Yes)
        return;
    SettingsMessages::Batch oneMessageEach(*mModule.settingsMessages);
    // All or nothing: a reset cut short must not leave tables without a row behind.
    mModule.settingsMessages->show(mModule.TavrelDB->resetToDefaults());
    SystemInitialize();
}
