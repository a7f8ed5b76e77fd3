/*
 * Drives a PanelSession over a real Qt serial port whose far end is a pseudo-terminal, with the
 * real system clock, so bytes, the wait before each write, a hung-up line and failing opens are
 * seen as the operating system delivers them. Each test builds the fixture anew: the pty listed as
 * port 0, a path with no device behind it as port 1, and the session given its port object before
 * anything opens it.
 */
#include "FakeKeyState.h"
#include "FakeSerialPortList.h"
#include "ManualClock.h"
#include "Printing.h"
#include "PseudoTerminal.h"
#include "ScriptedDialogs.h"
#include "device/PanelSession.h"
#include "platform/QtSerialPort.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// The real QSerialPort against a pseudo-terminal at the far end.
class RealSerialPortTest : public ::testing::Test {
protected:
    RealSerialPortTest() {
        ports.setPorts({{"pty", pty.devicePath()}, {"ghost", "/dev/tavrel-no-such-port"}});
        session.serialPort = platform.newSerialPort();
    }

    PseudoTerminal pty;
    SystemClock clock;
    ScriptedDialogs dialogs;
    FakeKeyState keys;
    FakeSerialPortList ports;
    // Every newSerialPort call makes a fresh QtSerialPort, so a second session gets a port object
    // of its own. It is declared after the four members it takes, which are therefore built before
    // it.
    Platform platform{dialogs, clock, keys, ports, [] { return std::make_unique<QtSerialPort>(); }};
    PanelSession session{platform};
};

TEST_F(RealSerialPortTest, ACommandIsOnTheLineWhenSystemWriteReturns) {
    ASSERT_TRUE(pty.isValid());
    ASSERT_TRUE(session.openSerialPort()) << dialogs.messages().join('\n').toStdString();

    session.systemWrite("V1555");
    EXPECT_EQ(pty.readUntilQuiet(0), QByteArray("\x56\x31\x35\x35\x35"));

    QElapsedTimer sinceFirst;
    session.systemWrite("M2");
    EXPECT_EQ(pty.readUntilQuiet(0), QByteArray("M2"));
    sinceFirst.start();
    session.systemWrite("R1");
    EXPECT_EQ(pty.readUntilQuiet(0), QByteArray("R1"));
    // The timer starts only once M2 has been read, so R1 arriving 10 ms or more later shows that
    // the wait comes before its bytes go out.
    EXPECT_GE(sinceFirst.elapsed(), 10);

    // The bytes must arrive unaltered, and the 50 ms quiet wait would also catch any byte sent
    // after them.
    session.systemWrite(QByteArray("P\xF0", 2));
    EXPECT_EQ(pty.readUntilQuiet(50), QByteArray("P\xF0", 2));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(RealSerialPortTest, WritingAfterTheFarEndHasGoneNeitherCrashesNorBlocks) {
    ASSERT_TRUE(session.openSerialPort());
    bool sysReady = false;
    session.setSysReadyVisibility([&](bool visible) { sysReady = visible; });
    QList<bool> lostNotices;
    session.setLineLostNotice([&](bool lost) { lostNotices << lost; });
    // After the hang-up, each write must still end with the label shown, raise no dialog, report
    // only a lost line and leave the port closed.
    pty.hangUp();

    for (int i = 0; i < 50; ++i)
        session.systemWrite("V1555");

    EXPECT_TRUE(sysReady);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(lostNotices.isEmpty()) << "the status line hears that the line is lost";
    EXPECT_FALSE(lostNotices.contains(false));
    EXPECT_FALSE(session.serialPort->isOpen());
}

TEST_F(RealSerialPortTest, PortsThatCannotBeOpenedGiveTheirDecimalErrorCode) {
    const QString prefix = "The selected serial port could not be opened.  Please check to make "
                           "sure that it is not in use or select a new port in the setup window.  "
                           "The error code is: ";
    session.portIndex = 1;
    EXPECT_FALSE(session.openSerialPort());
    EXPECT_EQ(dialogs.messages(),
              QStringList{prefix + QString::number(QSerialPort::DeviceNotFoundError)});
    EXPECT_EQ(session.portIndex, 0);

    // Held by someone else: a second panel has the port already.
    PanelSession other(platform);
    other.serialPort = platform.newSerialPort();
    ASSERT_TRUE(other.openSerialPort());
    dialogs.clear();
    // The failed open above reset portIndex to 0, so this tries the pty that the other session
    // holds; the code reported must be a real one, not 0.
    EXPECT_FALSE(session.openSerialPort());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(prefix));
    EXPECT_NE(dialogs.messages().first(), prefix + "0");
    EXPECT_FALSE(session.serialPort->isOpen());
}

} // namespace
