#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A private home, runtime and temporary folder for one test: the panel's settings file and the
// simulator's port links live here and nowhere else, whatever the machine's own runtime folder.
class Sandbox {
public:
    Sandbox();

    bool isValid() const { return mRoot.isValid(); }
    QString home() const { return mRoot.filePath(QStringLiteral("home")); }
    QString dataFolder() const { return mRoot.filePath(QStringLiteral("home/.local/share")); }
    QString temporaryFolder() const { return mRoot.filePath(QStringLiteral("tmp")); }
    QString runtimeFolder() const { return mRoot.filePath(QStringLiteral("run")); }
    QString portFolder() const { return mRoot.filePath(QStringLiteral("run/kelvane-ports")); }
    QString settingsFile() const {
        return mRoot.filePath(QStringLiteral("home/.local/share/Quillmere/Tavrel/Tavrel_Data.rsd"));
    }

    // A fresh environment: nothing of the test runner's own home, display or session leaks in.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir mRoot;
};
