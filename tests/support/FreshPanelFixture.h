#pragma once

#include "PanelFixture.h"

#include <QFile>

// A panel fixture that can also start over as on a brand-new machine: a table of cases starts
// each case from the default settings instead of the previous case's leftovers.
class FreshPanelFixture : public PanelFixture {
protected:
    // Ends the current run, removes the settings file and starts again: the file is created
    // with its default rows and the whole first start runs.
    void startWithNewSettingsFile() {
        stop();
        QFile::remove(settingsFile());
        start();
    }
};
