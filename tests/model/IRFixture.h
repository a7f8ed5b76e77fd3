#pragma once

#include "ModelFixture.h"
#include "model/IRPanel.h"

#include <QTimer>

// The panel model with its IR panel as a view would drive it: a view that builds the panel when
// learning wants it on screen and there is none, and counts how often it was asked to show it
// and to draw at once.
class IRFixture : public ModelFixture {
protected:
    void start() {
        ModelFixture::start();
        IRPanel& ir = panel->ir();
        showWanted = 0;
        drawNow = 0;
        QObject::connect(&ir, &IRPanel::showWanted, &ir, [this, &ir] {
            ++showWanted;
            // A hidden panel is shown as it is; only a panel that is gone is built afresh.
            if (!ir.isShown())
                ir.opened();
        });
        QObject::connect(&ir, &IRPanel::drawNow, &ir, [this] { ++drawNow; });
    }

    IRPanel& ir() const { return panel->ir(); }
    // The learning timer's tick, as its period ends.
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(&ir().learnTimer(), "timeout")); }

    int showWanted = 0;
    int drawNow = 0;
};
