#pragma once

#include <QProcess>
#include <QProcessEnvironment>

// The built `tavrel` executable, started as the operator starts it.
class PanelProcess {
public:
    explicit PanelProcess(const QProcessEnvironment& environment);
    ~PanelProcess();
    PanelProcess(const PanelProcess&) = delete;
    PanelProcess& operator=(const PanelProcess&) = delete;

    bool start();
    qint64 pid() const { return mProcess.processId(); }
    bool isRunning() const { return mProcess.state() == QProcess::Running; }
    // Ends it as the session manager would; true when it has gone.
    bool terminate();
    // What it wrote on standard error, for failure messages.
    QString errors();

private:
    QProcess mProcess;
};
