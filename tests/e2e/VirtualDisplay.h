#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

// A virtual X screen for the panel, and xdotool to use it as an operator would: real pointer
// and key events through the X server, not events posted inside the process.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Why the display cannot be had here; empty when it can.
    static QString missingTools();

    // Starts the server; false if it did not come up.
    bool start();
    // ":N", for DISPLAY.
    QString name() const { return mName; }
    // `environment` with the panel shown on this display instead of offscreen.
    QProcessEnvironment showingOn(QProcessEnvironment environment) const;

    // Runs xdotool on this display; its standard output, or nothing when it failed.
    std::optional<QString> xdotool(const QStringList& arguments);
    // Runs xprop on this display, the same way.
    std::optional<QString> xprop(const QStringList& arguments);

private:
    std::optional<QString> run(const QString& tool, const QStringList& arguments);

    QProcess mServer;
    QString mName;
};
