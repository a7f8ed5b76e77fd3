#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>

// The built `kelvane-sim`, playing the device on a port the panel lists first.
class SimulatorProcess {
public:
    SimulatorProcess(const QProcessEnvironment& environment, const QString& name);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Starts it and waits until its port is published.
    bool start();
    // Waits until `count` lines of its output have satisfied `wanted`, counting from the start.
    bool waitForLines(const std::function<bool(const QString&)>& wanted, int count = 1);
    // Asks for the device state and returns the table it prints, heading first.
    QStringList stateTable();
    // Ends it as abruptly as a crash would: no state table, no removal of its link.
    void kill();
    // Every complete line of output so far.
    QStringList lines();

private:
    QProcess mProcess;
    QByteArray mOutput;
    qsizetype mTablesRead = 0;
};
