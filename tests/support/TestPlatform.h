#pragma once

#include "FakeKeyState.h"
#include "FakeLine.h"
#include "FakeSerialPortList.h"
#include "ManualClock.h"
#include "ScriptedDialogs.h"
#include "platform/Platform.h"

// The doubles of every platform piece, wired into one Platform. Serial ports it makes write
// into `line`.
struct TestPlatform {
    ManualClock clock;
    ScriptedDialogs dialogs;
    FakeKeyState keys;
    FakeSerialPortList serialPorts;
    FakeLine line;
    Platform platform{dialogs, clock, keys, serialPorts,
                      [this] { return std::make_unique<RecordingSerialPort>(line, clock); }};

    TestPlatform() { serialPorts.setPorts({{"kelvane", "/tmp/kelvane-ports/kelvane"}}); }
};
