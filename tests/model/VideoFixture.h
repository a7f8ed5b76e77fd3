#pragma once

#include "ModelFixture.h"
#include "SettingsFile.h"

#include <QFile>
#include <QStringList>

// The panel model for the video tests: a table of cases starts each case as on a brand-new
// machine, and a test changes the stored rows behind the panel's back.
class VideoFixture : public ModelFixture {
protected:
    // Ends the current run, removes the settings file and starts again: the file is created
    // with its default rows and the whole first start runs.
    void startWithNewSettingsFile() {
        stop();
        QFile::remove(settingsFile());
        start();
    }
    void editSettings(const QStringList& statements) {
        SettingsFile::execute(settingsFile(), statements);
    }
};
