// The main window's side of the IR control panel.

#include "gui/IRControl.h"
#include "gui/Window1.h"
#include "model/ControlPanel.h"

IRControl* Window1::irControl() {
    if (!mIRControl) {
        mIRControl = new IRControl(*this, mPanel.ir(), mPictures);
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

void Window1::showIRControl() {
    IRControl* panel = irControl();
    if (!panel->isVisible())
        panel->show();
}
