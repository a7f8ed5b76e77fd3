/*
 * Checks PanelSession's opening and writing against the fake line of TestPlatform, which records
 * every call, byte and write time, so settings, order of steps and timing can be compared as plain
 * lists. Three ports are listed, at indices 0 to 2; a bad index or a failed open leaves portIndex
 * at 0 and puts exactly one message in the dialogs.
 */
#include "Printing.h"
#include "TestPlatform.h"
#include "device/PanelSession.h"

#include <gtest/gtest.h>

namespace {

const QString kSettingsError = "There is an error with your serial port settings.  Please "
                               "select a valid serial port under setup.";

class SerialLinkTest : public ::testing::Test {
protected:
    SerialLinkTest() {
        test.serialPorts.setPorts({{"kelvane", "/tmp/kelvane-ports/kelvane"},
                                   {"ttyS2", "/dev/ttyS2"},
                                   {"ttyUSB0", "/dev/ttyUSB0"}});
        session.serialPort = test.platform.newSerialPort();
    }

    TestPlatform test;
    PanelSession session{test.platform};
};

TEST_F(SerialLinkTest, OpensThePortAtTheStoredIndexWithTheFixedLineSettings) {
    session.portIndex = 1;

    EXPECT_TRUE(session.openSerialPort());

    // The line is set up fully before it opens: the path of the chosen index, then 9600 baud,
    // parity 0, 8 data bits and 1 stop bit, with open last.
    EXPECT_EQ(test.line.calls, (QStringList{"port /dev/ttyS2", "baud 9600", "parity 0",
                                            "data bits 8", "stop bits 1", "open"}));
    EXPECT_EQ(session.portIndex, 1);
    EXPECT_TRUE(session.serialPort->isOpen());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(SerialLinkTest, AnIndexWithoutAPortGivesTheSettingsMessageAndFallsBackToZero) {
    // 3 is just past the last port, 7 far past it and -1 below the first; each gives the settings
    // message without any open being tried.
    for (const int index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        test.dialogs.clear();
        test.line.clear();
        session.portIndex = index;

        EXPECT_FALSE(session.openSerialPort());

        EXPECT_EQ(test.dialogs.messages(), QStringList{kSettingsError});
        EXPECT_EQ(session.portIndex, 0);
        EXPECT_FALSE(test.line.calls.contains("open"));
    }
}

TEST_F(SerialLinkTest, APortThatDoesNotOpenGivesItsErrorCodeAndIsLeftClosed) {
    session.portIndex = 2;
    test.line.openSucceeds = false;
    test.line.openErrorCode = 13;

    EXPECT_FALSE(session.openSerialPort());

    EXPECT_EQ(test.dialogs.messages(),
              QStringList{"The selected serial port could not be opened.  Please check to make "
                          "sure that it is not in use or select a new port in the setup window.  "
                          "The error code is: 13"});
    EXPECT_EQ(session.portIndex, 0);
    // A failed open ends with a close call on the line, so the port reports itself closed
    // afterwards.
    EXPECT_EQ(test.line.calls.last(), "close");
    EXPECT_FALSE(session.serialPort->isOpen());
}

// Every command hides "System ready for commands", waits 10 ms, goes out exactly as it stands
// and shows the label again; a command on a closed port is lost without a word.
TEST_F(SerialLinkTest, SystemWriteWaitsThenWritesTheCommandAsItStands) {
    QStringList seen;
    session.setSysReadyVisibility([&](bool visible) {
        seen << QStringLiteral("%1 %2 at %3")
                    .arg(visible ? "shown" : "hidden")
                    .arg(test.line.bytes.size())
                    .arg(test.clock.milliseconds());
    });
    ASSERT_TRUE(session.openSerialPort());

    session.systemWrite("M2");
    session.systemWrite("R1");
    session.systemWrite(QByteArray("P\x00", 2));

    EXPECT_EQ(test.line.bytes, QByteArray("M2R1P\x00", 6));
    // Each write lands 10 ms after the one before it, because the wait is spent before the bytes
    // go out.
    EXPECT_EQ(test.line.writeTimes, (QList<qint64>{10, 20, 30}));
    // Traced: the label hides at 0 with no bytes written, shows at 10 once M2's 2 bytes are out,
    // hides again at once for R1, and so on up to 6 bytes at 30.
    EXPECT_EQ(seen, (QStringList{"hidden 0 at 0", "shown 2 at 10", "hidden 2 at 10",
                                 "shown 4 at 20", "hidden 4 at 20", "shown 6 at 30"}));

    session.serialPort->close();
    seen.clear();
    // On the closed port nothing is written, yet the 10 ms wait still runs and the label comes
    // back at 40.
    session.systemWrite("V1555");
    EXPECT_EQ(test.line.bytes.size(), 6);
    EXPECT_EQ(seen.last(), "shown 6 at 40");
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
