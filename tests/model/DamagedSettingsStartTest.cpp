#include "DeviceState.h"
#include "Printing.h"
#include "SystemFixture.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/PortZonePanel.h"
#include "model/VideoPanel.h"

#include <QFile>

// A settings file damaged between two runs: emptied, cut short, edited by other hands. The start
// puts back what is missing and says so once, replaces every value outside its column's set by
// the column's default and says which, and sends the device nothing that was not checked.
namespace {

const QString kRepaired = QStringLiteral(
    "Some of Tavrel's settings were missing from the settings file and have been put back with "
    "their default values: %1.");
const QString kReplaced = QStringLiteral(
    "Some stored settings are not valid values and are replaced by their defaults for this "
    "run: %1.");
const QString kDefaultDevice = QStringLiteral("V1555 A1 R1 M2 O1444 P240");
const QList<QStringList> kDefaultVideo = {{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}};
const QList<QStringList> kDefaultAudio = {{"0", "1", "4", "4", "4"}};
const QList<QStringList> kDefaultPortZone = {{"1", "1", "1", "1", "0", "0", "0", "0"}};

class DamagedSettingsStartTest : public SystemFixture {
protected:
    void emptyTheFile() {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
};

TEST_F(DamagedSettingsStartTest, WhatIsMissingIsPutBackAndEveryValueIsCheckedBeforeItIsSent) {
    struct Case {
        const char* name;
        QStringList statements;   // run on the file of a first start; "<empty>" cuts it to 0 bytes
        QString repaired;         // what the repair message lists, or nothing
        QString replaced;         // what the replacement message lists, or nothing
        QString device;           // the device's state after the start
        QList<QStringList> video; // after the start
    };
    const Case cases[] = {
        {"zero bytes",
         {"<empty>"},
         "the table Video, the table Audio, the table PortZone",
         {},
         kDefaultDevice,
         kDefaultVideo},
        {"empty tables",
         {"DELETE FROM Video", "DELETE FROM Audio", "DELETE FROM PortZone",
          "DELETE FROM SerialPortLocation"},
         "the row of Video, the row of Audio, the row of PortZone",
         {},
         kDefaultDevice,
         kDefaultVideo},
        {"missing table",
         {"UPDATE Video SET Monitor = '2'", "DROP TABLE Audio"},
         "the table Audio",
         {},
         "V2555 A1 R1 M2 O2444 P240",
         {{"2", "5", "5", "5", "A1", "0", "0", "0", "0"}}},
        {"missing column",
         {"UPDATE Video SET Scaler = 2", "ALTER TABLE Video DROP COLUMN Scaler",
          "ALTER TABLE PortZone DROP COLUMN P8"},
         "the column Video.Scaler, the column PortZone.P8",
         {},
         kDefaultDevice,
         kDefaultVideo},
        {"values outside their sets",
         {"UPDATE Video SET Monitor = '9', ZoneA = '4', AVSource = 'A2I224R4', Split = 'yes', "
          "Scaler = 7, Microphone = 2",
          "UPDATE Audio SET AudioOn = 1, Amp = '0', PC = 'M1'", "UPDATE PortZone SET P3 = 'A'"},
         {},
         "Video.Monitor, Video.ZoneA, Video.AVSource, Video.Split, Video.Scaler, "
         "Video.Microphone, Audio.Amp, Audio.PC, PortZone.P3",
         "V1555 A1 R1 M2 O1444 P240",
         // The start stores what its pushes store; the microphone is not among them. The file
         // keeps the value, and the next start says so again.
         {{"1", "5", "5", "5", "A1", "0", "0", "2", "0"}}},
        {"NULLs",
         {"UPDATE Video SET Monitor = NULL, Projector = NULL, Split = NULL, SerialPort = NULL",
          "UPDATE Audio SET AudioOn = NULL, ZoneA = NULL", "UPDATE PortZone SET P8 = NULL"},
         {},
         "Video.Monitor, Video.Projector, Video.Split, Video.SerialPort, Audio.AudioOn, "
         "Audio.ZoneA, PortZone.P8",
         kDefaultDevice,
         {{"1", "5", "5", "5", "A1", "0", "0", "0", ""}}},
        {"1 MB of text",
         {"UPDATE Video SET Monitor = hex(randomblob(500000))",
          "UPDATE Audio SET AudioOn = 1, Amp = hex(randomblob(500000))"},
         {},
         "Video.Monitor, Audio.Amp",
         "V1555 A1 R1 M2 O1444 P240",
         kDefaultVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        stop();
        if (c.statements == QStringList{"<empty>"})
            emptyTheFile();
        else
            editSettings(c.statements);
        test.line.clear();
        test.dialogs.clear();

        start();

        QStringList expectedMessages;
        if (!c.repaired.isEmpty())
            expectedMessages << aboutSettingsFile(kRepaired.arg(c.repaired));
        if (!c.replaced.isEmpty())
            expectedMessages << aboutSettingsFile(kReplaced.arg(c.replaced));
        EXPECT_EQ(test.dialogs.messages(), expectedMessages);
        EXPECT_EQ(deviceStateAfter(test.line.bytes), c.device);
        // Only the commands of a start went out: no learn command, no stored junk.
        EXPECT_FALSE(test.line.bytes.contains('I'));
        EXPECT_LT(test.line.bytes.size(), 200);
        for (const QByteArray& command : commandsOf(test.line.commands, 'V'))
            EXPECT_EQ(command.size(), 5) << readable(command);
        EXPECT_EQ(rows("Video"), c.video);
        EXPECT_EQ(rows("PortZone"), kDefaultPortZone);
        EXPECT_EQ(rows("SerialPortLocation"), QList<QStringList>{{""}});
    }
}

// The file is put right once: the next start finds nothing to say.
TEST_F(DamagedSettingsStartTest, ARepairedFileStartsQuietlyAndKeepsTheChoicesMadeSince) {
    start();
    stop();
    editSettings({"DROP TABLE PortZone", "DELETE FROM Audio"});
    start();
    ASSERT_EQ(test.dialogs.messages().size(), 1);
    panel->video().sourceButton(VideoDisplay::Monitor, VideoSource::PC2VGA).push();
    panel->ports().zoneB(0).push();
    test.dialogs.clear();

    start();

    EXPECT_TRUE(test.dialogs.messages().isEmpty());
    EXPECT_EQ(rows("Video").value(0).value(0), "2");
    EXPECT_EQ(rows("Audio"), kDefaultAudio);
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"0", "1", "1", "1", "0", "0", "0", "0"}}));
}

} // namespace
