#include "FileTypes.h"
#include "KeyTracker.h"
#include "Module1.h"
#include "Pictures.h"
#include "QtDialogs.h"
#include "QtSerialPort.h"
#include "SystemSerialPortList.h"
#include "Tavrel.h"
#include "Window1.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    const FileTypes FileTypes1;

    SystemClock clock;
    QtDialogs dialogs;
    KeyTracker keys;
    SystemSerialPortList serialPorts;
    Platform platform{dialogs, clock, keys, serialPorts,
                      [] { return std::make_unique<QtSerialPort>(); }};

    Module1 module(platform);
    Tavrel tavrel(module, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Pictures pictures;
    // The picture the desktop entry shows for the application; every window and message box
    // takes it from here.
    QApplication::setWindowIcon(pictures.get(Picture::church2));
    Window1 window(module, tavrel, pictures);

    if (!tavrel.Event_Open())
        return 1;
    // The window is on screen at once; restoring the state (and waiting for the update server)
    // happens in it as the event loop starts. The update check's wait lets no click through.
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.Event_Open(); });
    return app.exec();
}
