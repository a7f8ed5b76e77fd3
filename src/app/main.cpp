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
    Window1 window(module, tavrel, pictures);

    if (!tavrel.Event_Open())
        return 1;
    window.Event_Open();
    window.show();
    return app.exec();
}
