#pragma once

#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "gui/ControlPanelWindow.h"
#include "gui/Pictures.h"
#include "gui/UpdateServices.h"
#include "model/ControlPanel.h"

#include <QString>
#include <memory>

// The real panel classes over a real settings file, driven line by line from standard input by
// an end-to-end test that wants to do to the settings file what no operator can: pull the plug
// in the middle of a store, make the file read-only, fill the disk. The device line and the
// dialogs are the test doubles, so that every message and byte can be reported.
//
// Reports, one line each, flushed at once:
//   ready <rows>                        the panel has started
//   message <text>                      a message was shown (line breaks as \n)
//   pushed <button> sent <bytes> rows <rows>   after a push and its store have returned
//   committed <rows>                    after each push of a burst
//   disk full | disk freed              after fill-disk and free-disk
//   error <text>                        the request could not be carried out
// where <rows> is the Video, Audio and PortZoneColumn rows as the file holds them, read through a
// connection of the driver's own.
class PanelDriver {
public:
    explicit PanelDriver(const QString& dataFolder);
    ~PanelDriver();

    bool start();
    // Carries out one request: "push NAME", "burst COUNT", "fill-disk", "free-disk".
    void handle(const QString& request);

private:
    void push(const QString& name);
    void burst(int count);
    void fillDisk(bool full);
    QString storedRows() const;
    static void report(const QString& line);

    QString mDataFolder;
    TestPlatform mTest;
    Pictures mPictures;
    UpdateServices mUpdates;
    std::unique_ptr<PanelSession> mSession;
    std::unique_ptr<ApplicationStart> mApplication;
    std::unique_ptr<ControlPanel> mPanel;
    std::unique_ptr<ControlPanelWindow> mWindow;
    qsizetype mReportedBytes = 0;
};
