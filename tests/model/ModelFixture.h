#pragma once

#include "CommandReadout.h"
#include "SettingsFile.h"
#include "TestPlatform.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "model/ControlPanel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The panel model without a window, over a temporary application-data folder, a real settings
// file, a recorded serial line, scripted dialogs and a manual clock.
class ModelFixture : public ::testing::Test, protected CommandReadout {
protected:
    ~ModelFixture() override { stop(); }

    // Starts as the process would: the settings file, then the panel's start (the stored port
    // and the stored state). Any earlier run is ended first; the settings file stays.
    void start() {
        stop();
        session = std::make_unique<PanelSession>(test.platform);
        app = std::make_unique<ApplicationStart>(*session, dataHome.path());
        panel = std::make_unique<ControlPanel>(*session);
        ASSERT_TRUE(app->open());
        panel->start();
    }
    void stop() {
        panel.reset();
        app.reset();
        session.reset();
    }
    // Ends the current run, removes the settings file and starts again: the file is created
    // with its default rows and the whole first start runs.
    void startWithNewSettingsFile() {
        stop();
        QFile::remove(settingsFile());
        start();
    }
    // Quits and starts again on the same settings file; the line and the messages hold that
    // start's only.
    void restart() {
        test.line.clear();
        test.dialogs.clear();
        start();
    }
    // Starts on a new settings file with `statements` stored, as a second start would find
    // it; the line and the messages hold that start's only.
    void startWith(const QStringList& statements) {
        startWithNewSettingsFile();
        editSettings(statements);
        restart();
    }
    // Changes the stored rows behind the panel's back.
    void editSettings(const QStringList& statements) const {
        SettingsFile::execute(settingsFile(), statements);
    }
    // A message about the settings file as the panel words it: the reason, then the file.
    QString aboutSettingsFile(const QString& text) const {
        return text + QStringLiteral("\n\nSettings file: ") + settingsFile();
    }

    QString settingsFile() const {
        return dataHome.filePath(QStringLiteral("Quillmere/Tavrel/Tavrel_Data.rsd"));
    }
    QList<QStringList> rows(const QString& table) const {
        return SettingsFile::rows(settingsFile(), table);
    }

    QTemporaryDir dataHome;
    TestPlatform test;
    std::unique_ptr<PanelSession> session;
    std::unique_ptr<ApplicationStart> app;
    std::unique_ptr<ControlPanel> panel;
};
