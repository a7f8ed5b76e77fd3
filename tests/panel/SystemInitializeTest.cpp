/*
 * Drives the panel through start-up against the fake serial line, settings store and dialogs that
 * PanelFixture supplies, then compares the exact commands sent, the stored rows and the state of
 * the window's buttons. The first test starts with no stored settings and expects the defaults.
 * The second stores rows unlike the defaults with editSettings, clears the recorded line and
 * starts again, so only the second start's commands are compared. The helpers turn groups of
 * buttons into lists of names, so that one assertion covers a whole group.
 */
#include "PanelFixture.h"
#include "Printing.h"
#include "gui/AudioMatrixSwitch.h"
#include "gui/AudioSelector.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "gui/PortZoneColumn.h"
#include "gui/StatusLineView.h"

#include <QLabel>

namespace {

// Turns string literals into the byte arrays the fake line records, in the order given.
QList<QByteArray> commands(std::initializer_list<const char*> texts) {
    QList<QByteArray> list;
    for (const char* text : texts)
        list << QByteArray(text);
    return list;
}

// A port command is the letter P followed by one raw byte holding the mask, not the mask as
// decimal text.
QByteArray portCommand(int mask) {
    QByteArray command("P");
    command.append(static_cast<char>(mask));
    return command;
}

class SystemInitializeTest : public PanelFixture {
protected:
    // The names of the pressed buttons among `buttons`.
    static QStringList pressed(std::initializer_list<QAbstractButton*> buttons) {
        QStringList names;
        for (QAbstractButton* button : buttons) {
            if (button->isChecked())
                names << button->objectName();
        }
        return names;
    }
    // Collects the names of the checked buttons across the four zone rows, the A/V source row and
    // the split button, in this fixed order, so an expected list must follow this order and not
    // the order in which buttons were pressed.
    QStringList pressedSources() const {
        const ControlPanelWindow& w = *window;
        return pressed({w.zoneADark,     w.zoneAPC1VGA,     w.zoneAPC2VGA,     w.zoneAAVIn,
                        w.zoneBDark,     w.zoneBPC1VGA,     w.zoneBPC2VGA,     w.zoneBAVIn,
                        w.monitorDark,   w.monitorPC1VGA,   w.monitorPC2VGA,   w.monitorAVIn,
                        w.projectorDark, w.projectorPC1VGA, w.projectorPC2VGA, w.projectorAVIn,
                        w.av1Source,     w.av2Source,       w.av3Source,       w.av4Source,
                        w.splitButton});
    }
    // The selected button of each selector, AMP to Zone B.
    QStringList selectedAudio() const {
        QStringList names;
        for (AudioSelector* selector :
             {window->ampAudio, window->pcAudio, window->zoneAAudio, window->zoneBAudio}) {
            // If several buttons in one selector are pressed they appear joined, as "PC1+Mute",
            // and if none is pressed the entry is empty, so the comparison also catches a selector
            // that is not exclusive.
            const QStringList selected =
                pressed({selector->pc1, selector->pc2, selector->av, selector->mute});
            names << selected.join('+');
        }
        return names;
    }
    // Gives one character per port column: A when its Zone A control is set, otherwise B when Zone
    // B is set, otherwise a dash; Zone A wins if both are set.
    QString portMask() const {
        QString zones;
        for (PortZoneColumn* port : window->portZones)
            zones += port->zoneA->value() ? 'A' : (port->zoneB->value() ? 'B' : '-');
        return zones;
    }
};

TEST_F(SystemInitializeTest, FirstStartSendsTheWholeDefaultStateInOrderAndStoresNothingNew) {
    start();

    QList<QByteArray> expected = commands({
        "M2",                                        // microphone off
        "V1555", "V1555", "V1555",                   // monitor, projector, Zone A
        "R1",                                        // scaler, after its half-second push
        "A1", "V1555",                               // A/V source 1
        "V1555",                                     // the closing video command
        "O1", "O14", "O144", "O1444",                // matrix off: audio follows video
        "O1444", "O1444", "O1444", "O1444", "O1444", // the stored choices, Zone B following A
        "O1444",                                     // the closing audio command
    });
    // The mask gains one bit as each port is applied, with a bit for each port in Zone B: ports 5
    // to 8 add 16, 32, 64 and 128, giving 16, 48, 112 and 240, while ports 1 to 4 leave it at 0.
    for (const int mask : {0, 0, 0, 0, 16, 48, 112, 240})
        expected << portCommand(mask);
    EXPECT_EQ(test.line.commands, expected);
    // The recorded bytes must equal the commands laid end to end, so no separator or terminator
    // may be written between them.
    QByteArray stream;
    for (const QByteArray& command : expected)
        stream += command;
    EXPECT_EQ(test.line.bytes, stream);

    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "5", "5", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"0", "1", "4", "4", "4"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"1", "1", "1", "1", "0", "0", "0", "0"}}));

    EXPECT_TRUE(panel->properties().inited);
    EXPECT_TRUE(window->statusLine->readyText->isVisibleTo(window.get()));
    EXPECT_FALSE(window->statusLine->splitText->isVisibleTo(window.get()));
    EXPECT_EQ(pressedSources(), (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA",
                                             "ProjectorDark", "AV1Source"}));
    EXPECT_EQ(selectedAudio(), (QStringList{"PC1", "Mute", "Mute", "Mute"}));
    EXPECT_TRUE(window->audioMatrixSwitch->matrixOff->value());
    EXPECT_FALSE(panel->properties().audioMatrix);
    EXPECT_TRUE(window->microphoneOff->value());
    EXPECT_EQ(portMask(), "AAAABBBB");
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(SystemInitializeTest, AStoredStateUnlikeTheDefaultsIsRestoredOnThePanelAndTheDevice) {
    // The second port, at index 1, is the one the stored SerialPort = 1 should select, which the
    // recorded calls confirm below.
    test.serialPorts.setPorts({{"ttyS0", "/dev/ttyS0"}, {"kelvane", "/sim/kelvane"}});
    start();
    const QStringList stored = {
        "UPDATE Video SET Monitor = '3', Projector = '1', ZoneA = '2', ZoneB = '3', "
        "AVSource = 'A2', Split = 1, Scaler = 2, Microphone = 1, SerialPort = 1",
        "UPDATE Audio SET AudioOn = 1, Amp = '2', PC = '3', ZoneA = '1', ZoneB = '2'",
        "UPDATE PortZone SET P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 1, P6 = 1, P7 = 1, P8 = 1"};
    editSettings(stored);
    // Drops the first start's commands, so the expectation below holds only what the second start
    // sends.
    test.line.clear();

    start();

    QList<QByteArray> expected = commands({
        "M1",          // microphone on
        "V3123",       // split on: Zone B gets its own code
        "V3123", "A2", // monitor on the A/V input re-sends the A/V source
        "V3123",       // projector PC1
        "V3123",       // Zone A PC2
        "V3123", "A2", // Zone B on the A/V input
        "R3",          // 1280 x 1024
        "A2", "V3123", // AV3 sends A2
        "V3123",       // the closing video command
        "O2312", "O2312", "O2312", "O2312", "O2312", // matrix on: the stored choices
    });
    // Here ports 1 to 4 are in Zone B, so bits 1, 2, 4 and 8 add up to 15, and the mask stays
    // there for ports 5 to 8.
    for (const int mask : {1, 3, 7, 15, 15, 15, 15, 15})
        expected << portCommand(mask);
    EXPECT_EQ(test.line.commands, expected);
    EXPECT_TRUE(test.line.calls.contains("port /sim/kelvane"));

    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"3", "1", "2", "3", "A2", "1", "2", "1", "1"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"1", "2", "3", "1", "2"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"0", "0", "0", "0", "1", "1", "1", "1"}}));

    EXPECT_EQ(pressedSources(), (QStringList{"ZoneAPC2VGA", "ZoneBAVIn", "MonitorAVIn",
                                             "ProjectorPC1VGA", "AV3Source", "Split"}));
    // With split on, the Zone B column must be both visible and enabled.
    for (BevelButton* zoneB :
         {window->zoneBDark, window->zoneBPC1VGA, window->zoneBPC2VGA, window->zoneBAVIn}) {
        EXPECT_TRUE(zoneB->isVisibleTo(window.get()));
        EXPECT_TRUE(zoneB->isEnabled());
    }
    EXPECT_TRUE(window->zoneBHeading->isVisibleTo(window.get()));
    EXPECT_EQ(window->zoneAHeading->text(), "Zone A ---");
    EXPECT_TRUE(window->statusLine->splitText->isVisibleTo(window.get()));
    EXPECT_EQ(selectedAudio(), (QStringList{"PC2", "AV", "PC1", "PC2"}));
    EXPECT_TRUE(window->audioMatrixSwitch->matrixOn->value());
    EXPECT_TRUE(panel->properties().audioMatrix);
    EXPECT_TRUE(window->microphoneOn->value());
    EXPECT_EQ(window->scalerButton->menuValue(), 2);
    EXPECT_EQ(portMask(), "BBBBAAAA");
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
