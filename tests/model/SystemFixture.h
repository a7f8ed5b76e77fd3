#pragma once

#include "ModelFixture.h"
#include "SettingsFile.h"
#include "model/ControlPanel.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPoint>
#include <optional>

// The model fixture for the panel's start, restore and Setup: the settings file edited between
// two runs or started over as on a new machine, the messages about it, the Setup menu, and the
// line read by command family.
class SystemFixture : public ModelFixture {
protected:
    // Where the view would pop the Setup menu up; the port menu must pop up at the same place.
    static constexpr QPoint kSetupMenuAt{480, 412};
    enum SetupRow { ChangeSerialPort = 0, ResetDatabase = 1 };

    void chooseSetupRow(SetupRow row) { panel->setupAction(row, kSetupMenuAt); }
    // Setup, Change Serial Port, and the port with `tag` from the menu (nothing: dismissed).
    void changeSerialPort(std::optional<int> tag) {
        test.dialogs.chooseFromMenu(tag);
        chooseSetupRow(ChangeSerialPort);
    }
};
