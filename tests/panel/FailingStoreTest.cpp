#include "DeviceState.h"
#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"
#include "gui/PortZoneColumn.h"

#include <QMenu>
#include <QToolButton>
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
        std::function<void(ControlPanelWindow&)> choose;
        QList<QByteArray> sent;
    };
    const Case cases[] = {
        {"display button",
         "Video",
         [](ControlPanelWindow& w) { w.zoneAPC1VGA->push(); },
         {"V1511"}},
        {"A/V source button",
         "Video",
         [](ControlPanelWindow& w) { w.av2Source->push(); },
         {"A3", "V1555"}},
        {"scaler",
         "Video",
         [](ControlPanelWindow& w) {
             w.scalerButton->setMenuValue(1);
             w.scalerButton->push();
         },
         {"R2"}},
        {"microphone", "Video", [](ControlPanelWindow& w) { w.microphoneOn->push(); }, {"M1"}},
        {"port zone",
         "PortZone",
         [](ControlPanelWindow& w) { w.portZones[0]->zoneB->push(); },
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

        EXPECT_EQ(test.dialogs.messages(), QStringList{aboutSettingsFile("disk says no")});
        EXPECT_EQ(rows(c.table), before);
        EXPECT_EQ(test.line.commands, c.sent);
    }
}

// A file that refuses every store (read-only, a full disk): one restore by the Reset button, or
// one Reset Database, tells the operator once, not once for every button it pushes; the
// device still gets every command.
TEST_F(FailingStoreTest, ARestoreOrAResetOverARefusingFileIsReportedOnce) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Reset button", [this] { window->resetButton->click(); }},
        {"Reset Database",
         [this] {
             test.dialogs.answerQuestion(Dialogs::Answer::Yes);
             window->setupButton->menu()->actions().at(1)->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        QStringList refusals;
        for (const char* table : {"Video", "Audio", "PortZone"}) {
            for (const char* change : {"UPDATE", "DELETE", "INSERT"})
                refusals << QStringLiteral("CREATE TRIGGER refuse%1%2 BEFORE %1 ON %2 BEGIN "
                                           "SELECT RAISE(ABORT, 'attempt to write a readonly "
                                           "database'); END")
                                .arg(change, table);
        }
        editSettings(refusals);
        test.dialogs.clear();
        test.line.clear();

        c.act();

        EXPECT_EQ(test.dialogs.messages(),
                  QStringList{aboutSettingsFile("attempt to write a readonly database")});
        EXPECT_EQ(deviceStateAfter(test.line.bytes), "V1555 A1 R1 M2 O1444 P240");
    }
}

} // namespace
