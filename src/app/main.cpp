#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "gui/ControlPanelWindow.h"
#include "gui/FileTypes.h"
#include "gui/Pictures.h"
#include "gui/RemotePanelSetup.h"
#include "model/ControlPanel.h"
#include "platform/SimulatorPortFolder.h"
#include "platform/widgets/SystemPlatform.h"
#include "update/AppVersion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>

namespace {
// --help and --version print and end before any window is made, so that they work without a
// screen. The panel has no other option: everything the operator sets lives in its settings.
void answerInformationRequests(int argc, char* argv[]) {
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--help", "-h", "--help-all", "--version", "-v"})
            asked = asked || std::strcmp(argv[i], option) == 0;
    }
    if (!asked)
        return;
    QCoreApplication information(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrel"));
    QCoreApplication::setApplicationVersion(AppVersion::running().text());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "The operator's control panel for the Kelvane A/V switching device on an RS-232 "
            "line.\n\n"
            "Every choice goes to the device at once and is kept in the settings file %1; every "
            "start shows the kept state and sends it to the device again. The serial port is "
            "chosen under Setup; the device simulator's ports (kelvane-sim) are listed first, "
            "from %2.\n\n"
            "Exit status: 0 when the operator quits; 1 when the settings file cannot be made "
            "or opened.")
            .arg(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/Quillmere/Tavrel/Tavrel_Data.rsd"),
                 SimulatorPortFolder::path()));
    parser.addHelpOption();
    parser.addVersionOption();
    // Prints what was asked for and ends the process.
    parser.process(information);
}
} // namespace

int main(int argc, char* argv[]) {
    answerInformationRequests(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    const FileTypes FileTypes1;

    SystemPlatform machine;

    PanelSession session(machine.platform);
    ApplicationStart start(session,
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Pictures pictures;
    // The picture the desktop entry shows for the application; every window and message box
    // takes it from here.
    QApplication::setWindowIcon(pictures.get(Picture::applicationIcon));
    ControlPanel panel(session);
    ControlPanelWindow window(panel, pictures);

    if (!start.open())
        return 1;
    RemotePanelSetup remote(panel);
    window.setRemotePanel(remote.service());
    // The window is on screen at once; restoring the state (and waiting for the update server)
    // happens in it as the event loop starts. The update check's wait lets no click through.
    // No page may press a button before the panel has sent its own state to the device.
    window.show();
    QTimer::singleShot(0, &window, [&window, &remote] {
        window.open();
        remote.service().start();
    });
    return app.exec();
}
