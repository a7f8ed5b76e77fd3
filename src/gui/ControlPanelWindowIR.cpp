// The main window's side of the IR control panel.

#include "gui/ControlPanelWindow.h"
#include "gui/IRControlWindow.h"
#include "model/ControlPanel.h"

IRControlWindow* ControlPanelWindow::irControl() {
    if (!mIRControl) {
        mIRControl = new IRControlWindow(*this, mPanel.ir(), mPictures);
        // A closed panel is deleted a moment later; forget it at once, so that nothing shows
        // it again in between.
        connect(mIRControl, &IRControlWindow::closed, this, [this](IRControlWindow* closed) {
            if (mIRControl == closed)
                mIRControl = nullptr;
            irControlClosed();
        });
        mIRControl->show();
    }
    return mIRControl;
}

IRControlWindow* ControlPanelWindow::openIRControl() const {
    return mIRControl;
}

void ControlPanelWindow::showIRControl() {
    IRControlWindow* panel = irControl();
    if (!panel->isVisible())
        panel->show();
}
