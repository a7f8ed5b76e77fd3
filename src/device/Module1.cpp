#include "device/Module1.h"

Module1::Module1(Platform& platform) : mPlatform(platform) {}

// Released in the order the globals were made: settings first, then the port.
Module1::~Module1() {
    settingsMessages.reset();
    TavrelDB.reset();
    Serial1.reset();
}
