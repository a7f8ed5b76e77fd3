#pragma once

#include "CommandReadout.h"
#include "SettingsFile.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "gui/ControlPanelWindow.h"
#include "gui/Pictures.h"
#include "gui/RemotePanelSetup.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/ControlPanel.h"
#include "model/IRPanel.h"
#include "model/PortZonePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh panel over a temporary application-data folder, a real settings file, a recorded
// serial line, scripted dialogs and a manual clock.
class PanelFixture : public ::testing::Test, protected CommandReadout {
protected:
    PanelFixture();
    ~PanelFixture() override;

    // Starts the application as the process would: settings, main window, its open handler.
    // Any earlier run is ended first; the settings file stays.
    void start();
    // Ends the current run, as quitting does.
    void stop();

    QString settingsFile() const;
    QList<QStringList> rows(const QString& table) const {
        return SettingsFile::rows(settingsFile(), table);
    }
    // A message about the settings file as the panel words it: the reason, then the file.
    QString aboutSettingsFile(const QString& text) const {
        return text + QStringLiteral("\n\nSettings file: ") + settingsFile();
    }
    void editSettings(const QStringList& statements) {
        SettingsFile::execute(settingsFile(), statements);
    }

    // A widget of the window by its object name, the names of its containers first:
    // "ZoneAPC1VGA", "AmpAudio/PC1", "PortZone3/ZoneB". Fails the test when there is none.
    template <typename Widget = QWidget> Widget* widget(const QString& path) const {
        QObject* found = window.get();
        for (const QString& name : path.split(QLatin1Char('/'))) {
            found = found ? found->findChild<QObject*>(name) : nullptr;
        }
        auto* typed = qobject_cast<Widget*>(found);
        EXPECT_NE(typed, nullptr) << "no widget " << path.toStdString();
        return typed;
    }

    QTemporaryDir dataHome;
    TestPlatform test;
    Pictures pictures{TAVREL_SOURCE_DIR "/resources"};
    // Where the start-up update check looks; by default nothing listens there.
    UpdateServices updates;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
    std::unique_ptr<ControlPanel> panel;
    std::unique_ptr<ControlPanelWindow> window;
    std::unique_ptr<RemotePanelSetup> remote;
};
