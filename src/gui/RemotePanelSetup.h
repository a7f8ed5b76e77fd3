#pragma once

#include "remote/RemotePanelBridge.h"
#include "remote/RemotePanelService.h"

class ControlPanel;

// The remote panel as the program runs it: the service the operator switches in the Remote
// Panel window, and the bridge that lets its pages drive the same panel model as the window.
// Made once the settings file is open, since the service reads its setting from there.
class RemotePanelSetup {
public:
    explicit RemotePanelSetup(ControlPanel& panel);
    RemotePanelSetup(const RemotePanelSetup&) = delete;
    RemotePanelSetup& operator=(const RemotePanelSetup&) = delete;

    RemotePanelService& service() { return mService; }

private:
    RemotePanelService mService;
    RemotePanelBridge mBridge;
};
