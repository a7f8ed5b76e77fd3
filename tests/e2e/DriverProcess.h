#pragma once

#include <QProcess>
#include <QStringList>
#include <optional>

// The panel driver (driver/PanelDriver.h) as a child process: requests go in on its standard
// input, its reports come back one line each.
class DriverProcess {
public:
    DriverProcess(const QString& dataFolder, const QStringList& options = {});
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Starts it; the rows of its "ready" report, or nothing when it did not get that far.
    std::optional<QString> start();
    void request(const QString& line);
    // The reports up to and including the next one that starts with `kind`.
    QStringList reportsUntil(const QString& kind);
    // Waits until `count` reports starting with `kind` have come since the start.
    bool waitForReports(const QString& kind, int count);
    // Ends it with SIGKILL, wherever it is; returns every report it had written.
    QStringList kill();
    QString errors();

private:
    QStringList completeLines();

    QProcess mProcess;
    QByteArray mOutput;
    qsizetype mConsumed = 0;
};
