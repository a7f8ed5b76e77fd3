#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/KeyState.h"
#include "platform/SerialPort.h"
#include "platform/SerialPortList.h"

#include <functional>
#include <memory>

// What the panel needs from the machine it runs on, in one place. The product hands in the
// Qt implementations; tests hand in doubles.
struct Platform {
    Dialogs& dialogs;
    Clock& clock;
    KeyState& keys;
    SerialPortList& serialPorts;
    std::function<std::unique_ptr<SerialPort>()> newSerialPort;
};
