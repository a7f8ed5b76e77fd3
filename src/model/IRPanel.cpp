#include "model/IRPanel.h"

#include "device/PanelSession.h"
#include "model/ControlPanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "protocol/KelvaneProtocol.h"

#include <QScopedValueRollback>
#include <QTimer>
#include <chrono>

namespace {
const QString kChooseSource = QStringLiteral("Click on the AV Source for button");
const QString kAimRemote = QStringLiteral("Aim the device IR Remote at the IR learning eye.\r"
                                          "Click OK when ready to teach the Kelvane.\r"
                                          "Then Press the button on the IR Remote Controller.");
const QString kPressRemoteButton = QStringLiteral("Press the button on the IR Remote Controller");
const QString kLearning = QStringLiteral("Now learning the new command");
const QString kChooseIRButton = QStringLiteral("Click on the IR button you want to learn");
const QString kLearningMode = QStringLiteral("IR Learning Mode - Click RESET to stop");

// The Kelvane does not answer; this is the time the operator has to press the remote's key.
constexpr std::chrono::seconds kLearnTime{5};
// A source click is picked up within a quarter of a second.
constexpr std::chrono::milliseconds kLearnTick{250};
} // namespace

const QStringList IRPanel::kDevices = {QStringLiteral("AV Source 1"), QStringLiteral("AV Source 2"),
                                       QStringLiteral("AV Source 3"),
                                       QStringLiteral("AV Source 4")};

IRPanel::IRPanel(ControlPanel& panel)
    : QObject(&panel), mPanel(panel), mLearnTimer(new QTimer(this)) {
    mLearnTimer->setObjectName(QStringLiteral("IRLearnTimer"));
    mLearnTimer->setInterval(kLearnTick);
    mLearnTimer->setSingleShot(false);
    connect(mLearnTimer, &QTimer::timeout, this, &IRPanel::learnTimerAction);
}

void IRPanel::setDeviceRow(int row) {
    if (mDeviceRow == row)
        return;
    mDeviceRow = row;
    emit changed();
}

void IRPanel::opened() {
    // Before the first A/V source click this is -1: no source chosen yet.
    setDeviceRow(mAVSourceNumber - 1);
    // A panel opened afresh has no key chosen for learning.
    mLearningKey = 0;
    mLearnTimer->stop();
    mShown = true;
}

void IRPanel::closed() {
    mShown = false;
}

void IRPanel::keyAction(int index) {
    PanelSession& session = mPanel.session();
    if (mLearning) {
        session.platform().dialogs.message(kChooseSource);
        mLearningKey = index + 1;
        // Choosing another key while waiting for the source keeps the timer's rhythm.
        if (!mLearnTimer->isActive())
            mLearnTimer->start();
    } else {
        // Before any source is chosen the key still plays, for source 0.
        session.systemWrite(KelvaneProtocol::irPlay(mDeviceRow + 1, index + 1));
    }
}

void IRPanel::learnTimerAction() {
    // The message box below runs its own event loop, in which this timer keeps ticking while
    // the source click is still pending; one source click must teach the device exactly once.
    if (mLearningStepRunning || !mAVButtonPressed)
        return;
    const QScopedValueRollback<bool> running(mLearningStepRunning, true);
    PanelSession& session = mPanel.session();

    session.platform().dialogs.message(kAimRemote);
    StatusLine& status = mPanel.status();
    status.ready().setText(kPressRemoteButton);
    status.splitText().setText(kLearning);
    session.systemWrite(KelvaneProtocol::irLearn(mAVSourceNumber, mLearningKey));
    // The wait holds the thread, so nothing is drawn during it unless it is drawn now: the
    // prompts, and the windows where the closed message box was. Painting is all that happens
    // here; the operator's clicks and keys of the wait are not handled.
    emit drawNow();
    session.platform().clock.delay(kLearnTime);
    mAVButtonPressed = false;
    mLearnTimer->stop();
    learnIR();
}

void IRPanel::learnIR() {
    if (!mLearning)
        return;
    emit showWanted();
    StatusLine& status = mPanel.status();
    // Yellow until Reset: the operator must see that the panel is not switching sources now.
    status.setHighlighted(true);
    status.ready().setText(kLearningMode);
    mPanel.session().platform().dialogs.message(kChooseIRButton);
    status.splitText().setText(kChooseIRButton);
    status.splitText().setVisible(true);
}
