#include "PanelFixture.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "gui/StatusLineView.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kReady = "System ready for commands";
const QString kLineLost = "The device line is lost.  Choose its serial port under Setup.";

// The device end of the line goes away while the panel runs.
class LineLostTest : public PanelFixture {
protected:
    void SetUp() override {
        test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
        start();
        test.line.clear();
    }
    const QLabel& sysReady() const { return *window->statusLine->readyText; }
    // Setup, Change Serial Port, and the port at `index` in the list.
    void changeSerialPort(int index) {
        test.dialogs.chooseFromMenu(index);
        window->setupButton->menu()->actions().at(0)->trigger();
    }
};

TEST_F(LineLostTest, AFailedWriteIsShownAsALostLineUntilAPortOpensAgain) {
    ASSERT_EQ(sysReady().text(), kReady);

    test.line.farEndGone = true;
    window->zoneAPC2VGA->push();
    EXPECT_EQ(sysReady().text(), kLineLost);
    EXPECT_FALSE(sysReady().isHidden());

    // The operator goes on: every choice is stored, and none of the commands waits for the
    // line or brings up a message.
    const qint64 lostAt = test.clock.milliseconds();
    window->microphoneOn->push();
    window->av3Source->push();
    EXPECT_EQ(test.clock.milliseconds(), lostAt);
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "2", "2", "A2", "0", "0", "1", "0"}}));
    // Reset writes its own text there, then sends the whole state, which is lost too.
    window->resetButton->click();
    EXPECT_EQ(sysReady().text(), kLineLost);
    EXPECT_FALSE(sysReady().isHidden());
    EXPECT_TRUE(test.line.commands.isEmpty()) << readable(test.line.bytes);
    EXPECT_TRUE(test.dialogs.messages().isEmpty())
        << test.dialogs.messages().join('\n').toStdString();

    // A port that does not open leaves the line lost.
    test.line.farEndGone = false;
    test.line.openSucceeds = false;
    changeSerialPort(1);
    ASSERT_EQ(test.dialogs.messages().size(), 1);
    EXPECT_EQ(sysReady().text(), kLineLost);

    test.line.openSucceeds = true;
    changeSerialPort(0);
    EXPECT_EQ(sysReady().text(), kReady);
    window->zoneADark->push();
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"V1555"}));
    EXPECT_EQ(sysReady().text(), kReady);
    EXPECT_FALSE(sysReady().isHidden());
    EXPECT_EQ(test.dialogs.messages().size(), 1);
}

} // namespace
