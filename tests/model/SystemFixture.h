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

    // Ends the current run, removes the settings file and starts again: the file is created
    // with its default rows and the whole first start runs.
    void startOnNewSettingsFile() {
        stop();
        QFile::remove(settingsFile());
        start();
    }
    void editSettings(const QStringList& statements) {
        SettingsFile::execute(settingsFile(), statements);
    }
    // A message about the settings file as the panel words it: the reason, then the file.
    QString aboutSettingsFile(const QString& text) const {
        return text + QStringLiteral("\n\nSettings file: ") + settingsFile();
    }

    void chooseSetupRow(SetupRow row) { panel->setupAction(row, kSetupMenuAt); }
    // Setup, Change Serial Port, and the port with `tag` from the menu (nothing: dismissed).
    void changeSerialPort(std::optional<int> tag) {
        test.dialogs.chooseFromMenu(tag);
        chooseSetupRow(ChangeSerialPort);
    }
};
