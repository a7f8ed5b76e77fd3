// The main window's side of the IR control panel and of IR learning.

#include "device/Module1.h"
#include "gui/IRControl.h"
#include "gui/StatusContainer.h"
#include "gui/Window1.h"

#include <QLabel>

namespace {
const QString kChooseIRButton = QStringLiteral("Click on the IR button you want to learn");
const QString kLearningMode = QStringLiteral("IR Learning Mode - Click RESET to stop");
const QColor kLearningYellow(255, 255, 0);
} // namespace

IRControl* Window1::irControl() {
    if (!mIRControl) {
        mIRControl = new IRControl(*this, mPictures);
        // A closed panel is deleted a moment later; forget it at once, so that nothing shows
        // it again in between.
        connect(mIRControl, &IRControl::Closed, this, [this](IRControl* closed) {
            if (mIRControl == closed)
                mIRControl = nullptr;
            IRControl_Close();
        });
        mIRControl->show();
    }
    return mIRControl;
}

IRControl* Window1::openIRControl() const {
    return mIRControl;
}

void Window1::LearnIR() {
    if (!mModule.IRLearningMode)
        return;
    IRControl* panel = irControl();
    if (!panel->isVisible())
        panel->show();
    // Yellow until Reset: the operator must see that the panel is not switching sources now.
    StatusContainer1->setBackgroundColour(kLearningYellow);
    StatusContainer1->setBackgroundOn(true);
    StatusContainer1->SysReady->setText(kLearningMode);
    StatusContainer1->update();
    mModule.platform().dialogs.message(kChooseIRButton);
    StatusContainer1->SplitText->setText(kChooseIRButton);
    StatusContainer1->SplitText->setVisible(true);
}
