#include "Printing.h"
#include "SystemFixture.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"

namespace {

const QString kReady = "System ready for commands";
const QString kLineLost = "The device line is lost.  Choose its serial port under Setup.";

// The device end of the line goes away while the panel runs.
class LineLostTest : public SystemFixture {
protected:
    void SetUp() override {
        test.serialPorts.setPorts({{"kelvane", "/sim/kelvane"}, {"ttyUSB0", "/dev/ttyUSB0"}});
        start();
        test.line.clear();
    }
    const TextControl& sysReady() const { return panel->status().ready(); }
};

TEST_F(LineLostTest, AFailedWriteIsShownAsALostLineUntilAPortOpensAgain) {
    VideoPanel& video = panel->video();
    ASSERT_EQ(sysReady().text(), kReady);

    test.line.farEndGone = true;
    video.sourceButton(VideoDisplay::ZoneA, VideoSource::PC2VGA).push();
    EXPECT_EQ(sysReady().text(), kLineLost);
    EXPECT_TRUE(sysReady().isVisible());

    // The operator goes on: every choice is stored, and none of the commands waits for the
    // line or brings up a message.
    const qint64 lostAt = test.clock.milliseconds();
    panel->microphoneOn().push();
    video.avSource(2).push();
    EXPECT_EQ(test.clock.milliseconds(), lostAt);
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "2", "2", "A2", "0", "0", "1", "0"}}));
    // Reset writes its own text there, then sends the whole state, which is lost too.
    panel->resetButton().click();
    EXPECT_EQ(sysReady().text(), kLineLost);
    EXPECT_TRUE(sysReady().isVisible());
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
    video.sourceButton(VideoDisplay::ZoneA, VideoSource::Dark).push();
    EXPECT_EQ(test.line.commands, (QList<QByteArray>{"V1555"}));
    EXPECT_EQ(sysReady().text(), kReady);
    EXPECT_TRUE(sysReady().isVisible());
    EXPECT_EQ(test.dialogs.messages().size(), 1);
}

} // namespace
