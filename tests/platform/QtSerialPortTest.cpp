#include "platform/QtSerialPort.h"

#include "EventWait.h"
#include "Printing.h"
#include "PseudoTerminal.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// The real port against a pseudo-terminal whose master side plays the device: hangUp() is the
// device end going away, as when the simulator is killed or the adapter is pulled out.
class QtSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.isValid());
        port.setPortName(pty.devicePath());
        ASSERT_TRUE(port.open());
    }

    // More than the pseudo-terminal takes while nobody reads it: the write outlasts its wait.
    const QByteArray backlog = QByteArray(64 * 1024, 'V');

    PseudoTerminal pty;
    QtSerialPort port;
};

TEST_F(QtSerialPortTest, AfterTheFarEndHasGoneOneWriteFailsAndThePortLetsTheLineGo) {
    ASSERT_TRUE(port.write("M2"));
    EXPECT_EQ(pty.readUntilQuiet(0), QByteArray("M2"));

    pty.hangUp();

    EXPECT_FALSE(port.write("V1555"));
    EXPECT_EQ(port.bytesToWrite(), 0) << "nothing is kept to be sent again";
    EXPECT_FALSE(port.isOpen()) << "an open port's notifier would wake the panel over and over";

    // A fault check, not a measure of speed: a port still waiting on the dead line would spend
    // the write time-out on each of these.
    QElapsedTimer later;
    later.start();
    for (const char* command : {"R1", "A3", "V1522", "P\xF0", "M1"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(port.write(command));
    }
    port.flush();
    EXPECT_LT(later.elapsed(), 200);
    EXPECT_EQ(port.bytesToWrite(), 0);
}

// A line that takes its bytes slowly is healthy: the write is not failed, and the bytes it could
// not hand over at once follow whole and in order. Should the far end go while they are still
// on their way, the port lets the line go from the event loop too.
TEST_F(QtSerialPortTest, ASlowLineIsNoFailureButALineThatDiesUnderABacklogIsLetGo) {
    EXPECT_TRUE(port.write(backlog));
    ASSERT_GT(port.bytesToWrite(), 0) << "the line took everything at once; nothing was slow";
    EXPECT_TRUE(port.write("R1"));
    EXPECT_TRUE(port.isOpen());

    QByteArray received;
    EXPECT_TRUE(waitUntil([&] {
        received += pty.readUntilQuiet(0);
        return received.size() >= backlog.size() + 2;
    }));
    EXPECT_EQ(received, backlog + "R1");

    EXPECT_TRUE(port.write(backlog));
    ASSERT_GT(port.bytesToWrite(), 0);
    pty.hangUp();

    EXPECT_TRUE(waitUntil([&] { return !port.isOpen(); }));
    EXPECT_EQ(port.bytesToWrite(), 0);
    EXPECT_FALSE(port.write("R1"));
}

} // namespace
