#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "PortZone.h"
#include "Printing.h"
#include "PushableBevel.h"
#include "PushableRadioButton.h"

#include <functional>

using namespace PanelReadout;

namespace {

using FailingStoreTest = FreshPanelFixture;

// The settings file refuses the update for real; the operator is told once, the row stays as it
// was, and the device gets the command all the same.
TEST_F(FailingStoreTest, ARefusedUpdateIsShownOnceAndRolledBackAndTheCommandStillGoesOut) {
    struct Case {
        const char* name;
        const char* table;
        std::function<void(Window1&)> choose;
        QList<QByteArray> sent;
    };
    const Case cases[] = {
        {"display button", "Video", [](Window1& w) { w.ZoneAPC1VGA->Push(); }, {"V1511"}},
        {"A/V source button", "Video", [](Window1& w) { w.AV2Source->Push(); }, {"A3", "V1555"}},
        {"scaler",
         "Video",
         [](Window1& w) {
             w.Scaler->setMenuValue(1);
             w.Scaler->Push();
         },
         {"R2"}},
        {"microphone", "Video", [](Window1& w) { w.MicOn->Push(); }, {"M1"}},
        {"port zone",
         "PortZone",
         [](Window1& w) { w.PortZones[0]->ZoneB->Push(); },
         {portZoneCommand(0xF1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        editSettings({QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN "
                                     "SELECT RAISE(ABORT, 'disk says no'); END")
                          .arg(c.table)});
        const QList<QStringList> before = rows(c.table);
        test.dialogs.clear();
        test.line.clear();

        c.choose(*window);

        EXPECT_EQ(test.dialogs.messages(), QStringList{"disk says no"});
        EXPECT_EQ(rows(c.table), before);
        EXPECT_EQ(test.line.commands, c.sent);
    }
}

} // namespace
