#include "DeviceState.h"
#include "Printing.h"
#include "SystemFixture.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/PortZonePanel.h"
#include "model/VideoPanel.h"

#include <functional>

namespace {

using FailingStoreTest = SystemFixture;

// The settings file refuses the update for real; the operator is told once, the row stays as it
// was, and the device gets the command all the same.
TEST_F(FailingStoreTest, ARefusedUpdateIsShownOnceAndRolledBackAndTheCommandStillGoesOut) {
    struct Case {
        const char* name;
        const char* table;
        std::function<void(ControlPanel&)> choose;
        QList<QByteArray> sent;
    };
    const Case cases[] = {
        {"display button",
         "Video",
         [](ControlPanel& p) {
             p.video().sourceButton(VideoDisplay::ZoneA, VideoSource::PC1VGA).push();
         },
         {"V1511"}},
        {"A/V source button",
         "Video",
         [](ControlPanel& p) { p.video().avSource(1).push(); },
         {"A3", "V1555"}},
        {"scaler",
         "Video",
         [](ControlPanel& p) {
             p.video().scaler().setMenuValue(1);
             p.video().scaler().push();
         },
         {"R2"}},
        {"microphone", "Video", [](ControlPanel& p) { p.microphoneOn().push(); }, {"M1"}},
        {"port zone",
         "PortZone",
         [](ControlPanel& p) { p.ports().zoneB(0).push(); },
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

        c.choose(*panel);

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
        {"Reset button", [this] { panel->resetButton().click(); }},
        {"Reset Database",
         [this] {
             test.dialogs.answerQuestion(Dialogs::Answer::Yes);
             chooseSetupRow(ResetDatabase);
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
