#pragma once

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemSerialPortList.h"
#include "platform/widgets/KeyTracker.h"
#include "platform/widgets/QtDialogs.h"

#include <memory>

// The machine's own pieces, wired into one Platform: Qt's dialogs, the system clock, the key
// tracker and the system's serial ports. Tests wire their doubles the same way.
struct SystemPlatform {
    SystemClock clock;
    QtDialogs dialogs;
    KeyTracker keys;
    SystemSerialPortList serialPorts;
    Platform platform{dialogs, clock, keys, serialPorts,
                      [] { return std::make_unique<QtSerialPort>(); }};
};
