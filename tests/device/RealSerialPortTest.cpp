#include "FakeKeyState.h"
#include "FakeSerialPortList.h"
#include "ManualClock.h"
#include "Printing.h"
#include "PseudoTerminal.h"
#include "ScriptedDialogs.h"
#include "device/Module1.h"
#include "platform/QtSerialPort.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// The real QSerialPort against a pseudo-terminal at the far end.
class RealSerialPortTest : public ::testing::Test {
protected:
    RealSerialPortTest() {
        ports.setPorts({{"pty", pty.devicePath()}, {"ghost", "/dev/tavrel-no-such-port"}});
        module.Serial1 = platform.newSerialPort();
    }

    PseudoTerminal pty;
    SystemClock clock;
    ScriptedDialogs dialogs;
    FakeKeyState keys;
    FakeSerialPortList ports;
    Platform platform{dialogs, clock, keys, ports, [] { return std::make_unique<QtSerialPort>(); }};
    Module1 module{platform};
};

TEST_F(RealSerialPortTest, ACommandIsOnTheLineWhenSystemWriteReturns) {
    ASSERT_TRUE(pty.isValid());
    ASSERT_TRUE(module.OpenSerialPort()) << dialogs.messages().join('\n').toStdString();

    module.SystemWrite("V1555");
    EXPECT_EQ(pty.readUntilQuiet(0), QByteArray("\x56\x31\x35\x35\x35"));

    QElapsedTimer sinceFirst;
    module.SystemWrite("M2");
    EXPECT_EQ(pty.readUntilQuiet(0), QByteArray("M2"));
    sinceFirst.start();
    module.SystemWrite("R1");
    EXPECT_EQ(pty.readUntilQuiet(0), QByteArray("R1"));
    EXPECT_GE(sinceFirst.elapsed(), 10);

    module.SystemWrite(QByteArray("P\xF0", 2));
    EXPECT_EQ(pty.readUntilQuiet(50), QByteArray("P\xF0", 2));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(RealSerialPortTest, WritingAfterTheFarEndHasGoneNeitherCrashesNorBlocks) {
    ASSERT_TRUE(module.OpenSerialPort());
    bool sysReady = false;
    module.setSysReadyVisibility([&](bool visible) { sysReady = visible; });
    QList<bool> lostNotices;
    module.setLineLostNotice([&](bool lost) { lostNotices << lost; });
    pty.hangUp();

    for (int i = 0; i < 50; ++i)
        module.SystemWrite("V1555");

    EXPECT_TRUE(sysReady);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(lostNotices.isEmpty()) << "the status line hears that the line is lost";
    EXPECT_FALSE(lostNotices.contains(false));
    EXPECT_FALSE(module.Serial1->isOpen());
}

TEST_F(RealSerialPortTest, PortsThatCannotBeOpenedGiveTheirDecimalErrorCode) {
    const QString prefix = "The selected serial port could not be opened.  Please check to make "
                           "sure that it is not in use or select a new port in the setup window.  "
                           "The error code is: ";
    module.PortDuSerial = 1;
    EXPECT_FALSE(module.OpenSerialPort());
    EXPECT_EQ(dialogs.messages(),
              QStringList{prefix + QString::number(QSerialPort::DeviceNotFoundError)});
    EXPECT_EQ(module.PortDuSerial, 0);

    // Held by someone else: a second panel has the port already.
    Module1 other(platform);
    other.Serial1 = platform.newSerialPort();
    ASSERT_TRUE(other.OpenSerialPort());
    dialogs.clear();
    EXPECT_FALSE(module.OpenSerialPort());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(prefix));
    EXPECT_NE(dialogs.messages().first(), prefix + "0");
    EXPECT_FALSE(module.Serial1->isOpen());
}

} // namespace
