/*
 * Tests the eight-port zone selector. Each push of a port's Zone A or Zone B choice sends one
 * command carrying a mask of the ports in Zone B, with bit 0 for P1, and rewrites all eight
 * columns of the PortZone row, where 1 means Zone A. A second test deletes that row and runs a
 * system initialize. The initialize still sends and shows P5 to P8 in Zone B, and later pushes
 * still send, but nothing is stored.
 */
#include "AudioModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/ChoiceControl.h"
#include "model/PortZonePanel.h"

using namespace ModelReadout;

namespace {

class PortZoneTest : public AudioModelFixture {
protected:
    // Builds the expected commands through portZoneCommand, so the tests compare masks and leave
    // the byte form of the command to the fixture.
    static QList<QByteArray> portZoneCommands(std::initializer_list<int> masks) {
        QList<QByteArray> commands;
        for (const int mask : masks)
            commands << portZoneCommand(mask);
        return commands;
    }

    // Pushes the Zone A ('A') or Zone B ('B') choice of port 1 to 8.
    void push(int port, char zone) {
        // Ports are numbered 1 to 8 here, and the panel's controls are indexed from 0.
        PortZonePanel& ports = panel->ports();
        (zone == 'A' ? ports.zoneA(port - 1) : ports.zoneB(port - 1)).push();
    }
};

TEST_F(PortZoneTest, EveryChangeStoresAllEightPortsAndSendsTheirMaskInOneByte) {
    struct Step {
        int port;
        char zone;
    };
    // Trace of "all in Zone B": the start gives 0xF0, and moving P1 sets bit 0 for 0xF1. P2, P3
    // and P4 then give 0xF3, 0xF7 and 0xFF. In "only P8 in Zone B", P8 is never pushed and keeps
    // its Zone B bit from the start.
    struct Case {
        const char* name;
        QStringList edits; // made behind the panel's back before the pushes
        QList<Step> pushes;
        QList<QByteArray> sent;
        const char* zones;
        QStringList stored; // P1 to P8, true for Zone A
    };
    // A first start leaves P1 to P4 in Zone A and P5 to P8 in Zone B (mask 240).
    const Case cases[] = {
        {"all in Zone A",
         {},
         {{5, 'A'}, {6, 'A'}, {7, 'A'}, {8, 'A'}},
         portZoneCommands({0xE0, 0xC0, 0x80, 0x00}),
         "AAAAAAAA",
         {"1", "1", "1", "1", "1", "1", "1", "1"}},
        {"only P1 in Zone B",
         {},
         {{5, 'A'}, {6, 'A'}, {7, 'A'}, {8, 'A'}, {1, 'B'}},
         portZoneCommands({0xE0, 0xC0, 0x80, 0x00, 0x01}),
         "BAAAAAAA",
         {"0", "1", "1", "1", "1", "1", "1", "1"}},
        {"only P8 in Zone B",
         {},
         {{5, 'A'}, {6, 'A'}, {7, 'A'}},
         portZoneCommands({0xE0, 0xC0, 0x80}),
         "AAAAAAAB",
         {"1", "1", "1", "1", "1", "1", "1", "0"}},
        {"all in Zone B",
         {},
         {{1, 'B'}, {2, 'B'}, {3, 'B'}, {4, 'B'}},
         portZoneCommands({0xF1, 0xF3, 0xF7, 0xFF}),
         "BBBBBBBB",
         {"0", "0", "0", "0", "0", "0", "0", "0"}},
        {"P6 back to Zone A",
         {},
         {{6, 'A'}},
         portZoneCommands({0xD0}),
         "AAAABABB",
         {"1", "1", "1", "1", "0", "1", "0", "0"}},
        {"P5 to Zone B while in Zone B",
         {"UPDATE PortZone SET P5 = 1"},
         {{5, 'B'}},
         portZoneCommands({0xF0}),
         "AAAABBBB",
         {"1", "1", "1", "1", "0", "0", "0", "0"}},
        {"P2 to Zone A while in Zone A",
         {"UPDATE PortZone SET P2 = 0"},
         {{2, 'A'}},
         portZoneCommands({0xF0}),
         "AAAABBBB",
         {"1", "1", "1", "1", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        // The edits change only the stored row, not the panel. The push sends 0xF0 from the
        // panel's own choices, and the whole row is written back to match.
        if (!c.edits.isEmpty())
            editSettings(c.edits);
        test.line.clear();

        for (const Step& step : c.pushes)
            push(step.port, step.zone);

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(portZones(panel->ports()), c.zones);
        for (int port = 1; port <= 8; ++port) {
            // Worked example: P3 in Zone B gives 1 << 2 = 4, and any port in Zone A gives 0.
            const quint8 bit = c.zones[port - 1] == 'B' ? static_cast<quint8>(1u << (port - 1)) : 0;
            EXPECT_EQ(panel->ports().maskBit(port - 1), bit) << "P" << port;
        }
        // The whole row is compared, so a push that rewrote only its own port's column would fail.
        EXPECT_EQ(rows("PortZone"), QList<QStringList>{c.stored});
    }
}

TEST_F(PortZoneTest, WithoutAPortZoneRowARestoreMovesP5ToP8AndWritersStillSendButStoreNothing) {
    start();
    // Moving P5 to P8 into Zone A first gives the restore something to move back.
    for (const int port : {5, 6, 7, 8})
        push(port, 'A');
    editSettings({"DELETE FROM PortZone"});
    test.line.clear();

    panel->systemInitialize();

    // The masks 16, 48, 112 and 240 add bit 4, then bits 5, 6 and 7, one port at a time from P5 to
    // P8.
    EXPECT_EQ(commandsOf(test.line.commands, 'P'), portZoneCommands({16, 48, 112, 240}));
    EXPECT_EQ(portZones(panel->ports()), "AAAABBBB");
    EXPECT_TRUE(rows("PortZone").isEmpty());

    test.line.clear();
    push(1, 'B');

    // 0xF1 is the restored 240 plus P1's bit 0, which shows that the push builds its mask from the
    // panel and not from the deleted row.
    EXPECT_EQ(test.line.commands, portZoneCommands({0xF1}));
    EXPECT_EQ(portZones(panel->ports()), "BAAABBBB");
    EXPECT_TRUE(rows("PortZone").isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
