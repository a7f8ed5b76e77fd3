/*
 * Window1 is the control panel window with its title. When it opens, it sets up the module's
 * serial port from the stored port number.
 */
#include "Window1.h"

#include "Module1.h"
#include "Pictures.h"

Window1::Window1(Module1& module, Pictures& pictures, QWidget* parent)
    : ElasticWindow(kDesignSize, parent), mModule(module), mPictures(pictures) {
    setWindowTitle(QStringLiteral("Tavrel Broadcast System"));
}

void Window1::Event_Open() {
    // Serial1 and PortDuSerial must both be set before OpenSerialPort is called.
    mModule.Serial1 = mModule.platform().newSerialPort();
    const auto row =
        mModule.TavrelDB->selectFirstRow(QStringLiteral("SELECT SerialPort FROM Video"));
    // Without a row in Video, the port number falls back to 0.
    mModule.PortDuSerial = row ? row->value(QStringLiteral("SerialPort")).toInt() : 0;
    mModule.OpenSerialPort();
}
