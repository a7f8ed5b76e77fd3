/*
 * Tests RemotePanelBridge over the panel model that BridgeFixture starts. RecordingClients keeps
 * what went to a single page and what was broadcast to all, commands land in test.line, and
 * storedRows reads back every table the panel writes. The tests cover the whole state a joining
 * page receives, presses, choices and recalls sent from a page, desktop changes that reach every
 * page in one broadcast, and refusals that go only to the page that asked, with nothing sent to
 * the device or stored.
 */
#include "BridgeFixture.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/IRPanel.h"
#include "model/ScenePanel.h"
#include "model/VideoPanel.h"
#include "settings/SettingsSchema.h"

#include <QJsonArray>

namespace {

using Sent = QList<std::pair<int, QByteArray>>;

class RemotePanelBridgeTest : public BridgeFixture {};

// settle lets the saved scene pass through the event loop before the page joins.
TEST_F(RemotePanelBridgeTest, AJoiningPageGetsTheWholePanelOfAFirstStart) {
    startBridge();
    ASSERT_TRUE(panel->scenes().saveCurrentAs(QStringLiteral("Lecture")));
    settle();

    // Only the joining page gets one message, holding the whole state; nothing is broadcast.
    bridge->clientJoined(7);

    ASSERT_EQ(pages.sent.size(), 1);
    EXPECT_EQ(pages.sent.at(0).first, 7);
    EXPECT_TRUE(pages.broadcasts.isEmpty());
    const QJsonObject state = stateIn(pages.sent.at(0).second);
    // Each control is an object with on, visible and enabled; shown means pressed, released means
    // not pressed, and both are visible and enabled.
    const QJsonObject shown{{"on", true}, {"visible", true}, {"enabled", true}};
    const QJsonObject released{{"on", false}, {"visible", true}, {"enabled", true}};
    EXPECT_EQ(control(state, "ZoneADark"), shown);
    EXPECT_EQ(control(state, "ZoneAPC1VGA"), released);
    EXPECT_EQ(control(state, "MonitorPC1VGA"), shown);
    EXPECT_EQ(control(state, "AV1Source"), shown);
    EXPECT_EQ(control(state, "Split"), released);
    EXPECT_EQ(control(state, "BevelButton21"), released);
    // Joined zones: Zone B's column is hidden, its Dark button still pressed for the next split.
    EXPECT_EQ(control(state, "ZoneBDark"),
              (QJsonObject{{"on", true}, {"visible", false}, {"enabled", false}}));
    // A control with a menu also carries its rows and the chosen row, counted from 0.
    EXPECT_EQ(
        control(state, "Scaler"),
        (QJsonObject{{"on", false},
                     {"visible", true},
                     {"enabled", true},
                     {"rows", QJsonArray{"800 x 600", "1024 x 768", "1280 x 1024", "1440 x 900"}},
                     {"row", 0}}));
    EXPECT_EQ(control(state, "AudioMatrixOff"), shown);
    EXPECT_EQ(control(state, "AmpAudio.Mute"), released);
    EXPECT_EQ(control(state, "MicOff"), shown);
    EXPECT_EQ(control(state, "PortZone1.ZoneA"), shown);
    // The first four ports start in Zone A, the others in Zone B.
    EXPECT_EQ(control(state, "PortZone8.ZoneA"), released);
    EXPECT_EQ(control(state, "PortZone8.ZoneB"), shown);
    // Controls kept to the desktop are missing from controls altogether, not merely hidden.
    for (const char* desktopOnly : {"Setup", "IRLearnTimer", "ZoneBLabel", "SysReady"})
        EXPECT_FALSE(state.value("controls").toObject().contains(desktopOnly)) << desktopOnly;

    EXPECT_EQ(
        state.value("headings").toObject(),
        (QJsonObject{{"zoneAHeading", QJsonObject{{"text", "Broadcast"}, {"visible", true}}},
                     {"zoneBHeading", QJsonObject{{"text", "Zone B ---"}, {"visible", false}}}}));
    EXPECT_EQ(state.value("status").toObject(),
              (QJsonObject{
                  {"ready", QJsonObject{{"text", "System ready for commands"}, {"visible", true}}},
                  {"split", QJsonObject{{"text", "Split Mode Enabled"}, {"visible", false}}},
                  {"highlighted", false}}));
    // The scene's id comes from the model because the stored row assigns it.
    const qint64 lecture = panel->scenes().scenes().at(0).id;
    EXPECT_EQ(state.value("scenes").toArray(),
              (QJsonArray{QJsonObject{
                  {"id", lecture}, {"name", "Lecture"}, {"damaged", false}, {"current", true}}}));
}

TEST_F(RemotePanelBridgeTest, AJoiningPageSeesADamagedSceneAsDamaged) {
    startWithNewSettingsFile();
    // A scene row with a 41-character name, which the panel loads as damaged.
    editSettings({SettingsSchema::kScenes.createStatement,
                  "insert into Scenes values ('" + QString(41, 'x') +
                      "', 0, '2', '5', '5', '5', 'A1', 0, 0, 1, 0, '1', '4', '4', '4', 1, 1, 1, 1, "
                      "0, 0, 0, 0)"});
    // The bridge is bound to the panel that existed when it was made, so after restart it is
    // attached again.
    restart();
    attachBridge();

    bridge->clientJoined(1);

    ASSERT_EQ(pages.sent.size(), 1);
    const QJsonArray scenes = stateIn(pages.sent.at(0).second).value("scenes").toArray();
    ASSERT_EQ(scenes.size(), 1);
    EXPECT_EQ(scenes.at(0).toObject().value("damaged"), true);
    // A damaged scene is listed but is not current.
    EXPECT_EQ(scenes.at(0).toObject().value("current"), false);
}

// A press from a page and the operator's click on the same control, each on a first start.
class PressTest : public BridgeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Looks for a button first, then a choice; FAIL only ends this helper, so the test goes on
    // with nothing clicked and fails at its next assertion.
    void clickInWindow(const QString& name) const {
        if (auto* button = panel->findChild<ButtonControl*>(name))
            button->click();
        else if (auto* choice = panel->findChild<ChoiceControl*>(name))
            choice->click();
        else
            FAIL() << "no control " << name.toStdString();
    }
};

// The click runs on one fresh start and records bytes and rows; startBridge then starts fresh
// again, so the page's press sees the same state and must give the same bytes and rows, with no
// reply on success.
TEST_P(PressTest, RunsTheHandlerOfTheOperatorsClick) {
    const QString name = QString::fromLatin1(GetParam());
    startWithNewSettingsFile();
    test.line.clear();
    clickInWindow(name);
    const QByteArray clickedBytes = test.line.bytes;
    const QList<QList<QStringList>> clickedRows = storedRows();
    // A control that sent nothing would make the two runs equal trivially.
    ASSERT_FALSE(clickedBytes.isEmpty());

    startBridge();
    test.line.clear();
    receive(3, QStringLiteral(R"({"press": "%1"})").arg(name).toUtf8());

    EXPECT_EQ(test.line.bytes, clickedBytes);
    EXPECT_EQ(storedRows(), clickedRows);
    EXPECT_TRUE(pages.sent.isEmpty());
}

// One control from each group the pages can press: zone sources, monitor, projector, split, AV
// source, audio matrix, amplifier, zone audio, microphone, port zone and a bevel button.
INSTANTIATE_TEST_SUITE_P(ServedControls, PressTest,
                         ::testing::Values("ZoneAPC1VGA", "MonitorPC2VGA", "ProjectorAVIn", "Split",
                                           "AV3Source", "AudioMatrixOn", "AmpAudio.PC2",
                                           "ZoneAAudio.Mute", "MicOn", "PortZone3.ZoneB",
                                           "BevelButton21"));

TEST_F(RemotePanelBridgeTest, APressSendsWhatTheDeviceExpects) {
    startBridge();
    test.line.clear();

    receive(1, R"({"press": "MonitorPC2VGA"})");

    // Exactly one command goes out, and the first column of the Video row now holds 2.
    EXPECT_EQ(test.line.commands, commandList({"V2555"}));
    EXPECT_EQ(rows("Video").value(0).value(0), "2");
}

TEST_F(RemotePanelBridgeTest, ChoosingAScalerRowSendsItsResolutionAndStoresIt) {
    startBridge();
    test.line.clear();

    receive(1, R"({"choose": "Scaler", "row": 2})");

    // Row 2, counted from 0, sends R3; the chosen row is stored and survives a restart.
    EXPECT_EQ(test.line.commands, commandList({"R3"}));
    EXPECT_EQ(panel->video().scaler().menuValue(), 2);
    restart();
    EXPECT_EQ(panel->video().scaler().menuValue(), 2);
    EXPECT_TRUE(pages.sent.isEmpty());
}

TEST_F(RemotePanelBridgeTest, ARecallPressesWhatTheSceneNeeds) {
    startBridge();
    panel->video().sourceButton(VideoDisplay::Monitor, VideoSource::PC2VGA).click();
    panel->microphoneOn().click();
    ASSERT_TRUE(panel->scenes().saveCurrentAs(QStringLiteral("Service")));
    panel->video().sourceButton(VideoDisplay::Monitor, VideoSource::PC1VGA).click();
    panel->microphoneOff().click();
    test.line.clear();

    // The id comes from the model; the scene holds monitor on PC2 and the microphone on.
    receive(1, QStringLiteral(R"({"recall": %1})").arg(panel->scenes().scenes().at(0).id).toUtf8());

    // Only these two commands go out, no reply is sent and no dialog appears.
    EXPECT_EQ(test.line.commands, commandList({"V2555", "M1"}));
    EXPECT_EQ(rows("Video").value(0).value(0), "2");
    EXPECT_TRUE(pages.sent.isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

TEST_F(RemotePanelBridgeTest, AChangeOnTheDesktopReachesEveryPageOnce) {
    startBridge();
    bridge->clientJoined(1);
    bridge->clientJoined(2);
    pages.clear();

    // Split changes a dozen controls: the button, Zone B's column, the headings, the status line.
    panel->video().split().click();
    // Nothing goes out until the event loop turns.
    EXPECT_TRUE(pages.broadcasts.isEmpty());
    // Split changes many controls, yet two turns give one broadcast: the changes are gathered into
    // one message, and the second turn shows that no late message follows.
    settle();
    settle();

    ASSERT_EQ(pages.broadcasts.size(), 1);
    EXPECT_TRUE(pages.sent.isEmpty());
    const QJsonObject state = stateIn(pages.broadcasts.at(0));
    EXPECT_EQ(control(state, "Split").value("on"), true);
    // Zone B's Dark button, hidden and disabled while the zones are joined, is now visible and
    // enabled.
    EXPECT_EQ(control(state, "ZoneBDark"),
              (QJsonObject{{"on", true}, {"visible", true}, {"enabled", true}}));
    EXPECT_EQ(state.value("headings").toObject().value("zoneAHeading"),
              (QJsonObject{{"text", "Zone A ---"}, {"visible", true}}));
    EXPECT_EQ(state.value("status").toObject().value("split"),
              (QJsonObject{{"text", "Split Mode Enabled"}, {"visible", true}}));
}

TEST_F(RemotePanelBridgeTest, AScalerRowChosenOnTheDesktopReachesThePages) {
    startBridge();
    bridge->clientJoined(1);
    pages.clear();

    // A row chosen on the desktop, not through the bridge, still reaches the pages.
    panel->video().scaler().chooseMenuRow(2);
    settle();

    ASSERT_EQ(pages.broadcasts.size(), 1);
    EXPECT_EQ(control(stateIn(pages.broadcasts.at(0)), "Scaler").value("row"), 2);
}

TEST_F(RemotePanelBridgeTest, AScalerRowPutBackFromTheSettingsFileReachesThePages) {
    startBridge();
    bridge->clientJoined(1);
    pages.clear();
    // Only the stored value changes; showStoredState puts it back on the Scaler's menu.
    editSettings({"update Video set Scaler = 3"});

    // Nothing goes to the device: only the row on the Scaler's menu changes.
    panel->showStoredState();
    settle();

    ASSERT_EQ(pages.broadcasts.size(), 1);
    EXPECT_EQ(control(stateIn(pages.broadcasts.at(0)), "Scaler").value("row"), 3);
}

TEST_F(RemotePanelBridgeTest, ASceneSavedOnTheDesktopReachesThePages) {
    startBridge();
    bridge->clientJoined(1);
    pages.clear();

    ASSERT_TRUE(panel->scenes().saveCurrentAs(QStringLiteral("Concert")));
    settle();

    ASSERT_EQ(pages.broadcasts.size(), 1);
    const QJsonArray scenes = stateIn(pages.broadcasts.at(0)).value("scenes").toArray();
    ASSERT_EQ(scenes.size(), 1);
    EXPECT_EQ(scenes.at(0).toObject().value("name"), "Concert");
}

// A refusal case: name is the test's name and its printed form, message is what the page sends,
// desktopBusy is what the busy check reports, and error is the expected text.
struct Refusal {
    const char* name;
    QByteArray message;
    bool desktopBusy;
    const char* error;
};

// Prints the name alone, so a failure does not print the 4 KiB of padding in the PastFourKiB
// message.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusalTest : public BridgeFixture, public ::testing::WithParamInterface<Refusal> {};

// Two pages joined; only page 2 gets the error, as compact JSON {"error": text}, with no
// broadcast, nothing on the line, no row changed and no dialog.
TEST_P(RefusalTest, TellsOnlyThatPageWhyAndRunsNothing) {
    startBridge();
    bridge->clientJoined(1);
    bridge->clientJoined(2);
    settle();
    pages.clear();
    test.line.clear();
    const QList<QList<QStringList>> before = storedRows();
    // The bridge's busy check reads this field each time, so setting it after attach takes effect.
    desktopBusy = GetParam().desktopBusy;

    receive(2, GetParam().message);
    settle();

    const QByteArray reply =
        QJsonDocument(QJsonObject{{"error", GetParam().error}}).toJson(QJsonDocument::Compact);
    EXPECT_EQ(pages.sent, (Sent{{2, reply}}));
    EXPECT_TRUE(pages.broadcasts.isEmpty());
    EXPECT_TRUE(test.line.bytes.isEmpty());
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// Parse failures pass RemoteMessage's own texts on; the bridge adds unknown controls, Setup named
// as unknown because it is desktop-only, hidden controls, a press on a menu control, a choice on a
// control without a menu, an unknown scene, and a busy desktop for both press and choose. The last
// argument names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusalTest,
    ::testing::Values(
        Refusal{"MalformedJson", R"({"press": )", false, "The message is not JSON."},
        Refusal{"PastFourKiB", R"({"press": "ZoneAPC1VGA")" + QByteArray(4096, ' ') + "}", false,
                "The message is longer than 4 KiB."},
        Refusal{"UnknownForm", R"({"hold": "ZoneAPC1VGA"})", false,
                "The message is not a press, a choice or a recall."},
        Refusal{"UnknownControl", R"({"press": "Quit"})", false,
                "The panel has no control \"Quit\"."},
        Refusal{"Setup", R"({"press": "Setup"})", false, "The panel has no control \"Setup\"."},
        Refusal{"ZoneBWhileJoined", R"({"press": "ZoneBPC1VGA"})", false,
                "\"ZoneBPC1VGA\" is hidden."},
        Refusal{"ScalerPressed", R"({"press": "Scaler"})", false,
                "\"Scaler\" is used by choosing a row of its menu."},
        Refusal{"MenuOfAButtonWithout", R"({"choose": "Split", "row": 1})", false,
                "\"Split\" has no menu."},
        Refusal{"UnknownScene", R"({"recall": 999})", false, "There is no scene 999."},
        Refusal{"DesktopBusyPress", R"({"press": "ZoneAPC1VGA"})", true,
                "The panel is asking the operator something; try again soon."},
        Refusal{"DesktopBusyChoose", R"({"choose": "Scaler", "row": 2})", true,
                "The panel is asking the operator something; try again soon."}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return param.param.name; });

// The scene's Amp column holds 7, outside the audio codes 1 to 4; page 4 gets the error although
// it never joined.
TEST_F(RemotePanelBridgeTest, ADamagedSceneIsRefusedToThePageNotShownOnTheDesktop) {
    startWithNewSettingsFile();
    editSettings({SettingsSchema::kScenes.createStatement,
                  "insert into Scenes values ('Concert', 0, '2', '5', '5', '5', 'A1', 0, 0, 1, 0, "
                  "'7', '4', '4', '4', 1, 1, 1, 1, 0, 0, 0, 0)"});
    restart();
    attachBridge();
    test.line.clear();

    // The id comes from the model, since the inserted row gets it on load.
    receive(4, QStringLiteral(R"({"recall": %1})").arg(panel->scenes().scenes().at(0).id).toUtf8());

    ASSERT_EQ(pages.sent.size(), 1);
    EXPECT_EQ(json(pages.sent.at(0).second).value("error"),
              "The scene \"Concert\" is damaged: Amp holds \"7\", which is not an audio code (1 "
              "to 4).");
    EXPECT_TRUE(test.line.bytes.isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// Learning IR codes blocks a recall: page 2, which never joined, gets the error, and nothing goes
// to the line or to a dialog.
TEST_F(RemotePanelBridgeTest, ARecallDuringIRLearningIsRefusedToThePageNotShownOnTheDesktop) {
    startBridge();
    panel->video().sourceButton(VideoDisplay::Monitor, VideoSource::PC2VGA).click();
    ASSERT_TRUE(panel->scenes().saveCurrentAs(QStringLiteral("Service")));
    panel->video().sourceButton(VideoDisplay::Monitor, VideoSource::PC1VGA).click();
    // The saved scene differs from the current monitor source, so an accepted recall would send a
    // command.
    panel->ir().setLearning(true);
    test.line.clear();

    receive(2, QStringLiteral(R"({"recall": %1})").arg(panel->scenes().scenes().at(0).id).toUtf8());

    ASSERT_EQ(pages.sent.size(), 1);
    EXPECT_EQ(pages.sent.at(0).first, 2);
    EXPECT_EQ(json(pages.sent.at(0).second).value("error"),
              "The panel is learning IR codes; a scene can be recalled once it has left learning "
              "mode.");
    EXPECT_TRUE(test.line.bytes.isEmpty());
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

} // namespace
