/*
 * Checks what each display source button does. It sends the V command, plus an A command for the
 * A/V input, stores the Video row and presses only itself in its column. It also shows its source
 * on the audio selectors that follow that display, unless the audio matrix is on. Columns are
 * reached through pointers to ControlPanelWindow members, so one table can drive every case. Each
 * case runs on a freshly created settings file.
 */
#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/AudioMatrixSwitch.h"
#include "gui/AudioSelector.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"

#include <array>

using namespace PanelReadout;

namespace {

using Button = BevelButton* ControlPanelWindow::*;

// One display's column of four source buttons and the button pressed in it after a first start.
struct Column {
    // The PanelProperties member that holds this display's code ("5" Dark, "1" PC1, "2" PC2, "3"
    // A/V, as the cases show).
    QString PanelProperties::*property;
    // Buttons are in the order Dark, PC1 VGA, PC2 VGA, A/V input.
    std::array<Button, 4> buttons;
    const char* pressedAtStart;
};

const Column kZoneA{&PanelProperties::zoneA,
                    {&ControlPanelWindow::zoneADark, &ControlPanelWindow::zoneAPC1VGA,
                     &ControlPanelWindow::zoneAPC2VGA, &ControlPanelWindow::zoneAAVIn},
                    "ZoneADark"};
const Column kZoneB{&PanelProperties::zoneB,
                    {&ControlPanelWindow::zoneBDark, &ControlPanelWindow::zoneBPC1VGA,
                     &ControlPanelWindow::zoneBPC2VGA, &ControlPanelWindow::zoneBAVIn},
                    "ZoneBDark"};
const Column kMonitor{&PanelProperties::monitor,
                      {&ControlPanelWindow::monitorDark, &ControlPanelWindow::monitorPC1VGA,
                       &ControlPanelWindow::monitorPC2VGA, &ControlPanelWindow::monitorAVIn},
                      "MonitorPC1VGA"};
const Column kProjector{&PanelProperties::projector,
                        {&ControlPanelWindow::projectorDark, &ControlPanelWindow::projectorPC1VGA,
                         &ControlPanelWindow::projectorPC2VGA, &ControlPanelWindow::projectorAVIn},
                        "ProjectorDark"};
// Same order as pressedDisplayButtons and selectedAudio report displays: Zone A, Zone B, monitor,
// projector.
const std::array<const Column*, 4> kColumns = {&kZoneA, &kZoneB, &kMonitor, &kProjector};

// The Video row of a first start, column by column.
const QStringList kDefaultVideoRow = {"1", "5", "5", "5", "A1", "0", "0", "0", "0"};

// Audio selectors, as bits: which ones a video choice makes follow.
enum Selectors { Amp = 1, PC = 2, AudioA = 4, AudioB = 8 };

// Returns null when no button of the selector has that object name.
ChoiceButton* buttonNamed(const AudioSelector& selector, const QString& name) {
    for (ChoiceButton* button : {selector.pc1, selector.pc2, selector.av, selector.mute}) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

class DisplayButtonsTest : public FreshPanelFixture {
protected:
    // Applies the member pointer to the fixture's window to reach the real button.
    BevelButton* button(Button member) const { return window.get()->*member; }

    // Shows the named button on all four audio selectors, without running a handler.
    void showOnEverySelector(const QString& name) {
        // Selectors go in the order amp, PC, Zone A, Zone B, which matches the bits of Selectors.
        // The name must be one of the four button names, since a null result is dereferenced.
        for (AudioSelector* selector :
             {window->ampAudio, window->pcAudio, window->zoneAAudio, window->zoneBAudio})
            buttonNamed(*selector, name)->setValue(true);
    }

    // The pressed buttons of all columns when `column` shows `pressedName` and the others
    // show what a first start leaves.
    static QStringList pressedWith(const Column& column, const QString& pressedName) {
        // Each column other than `column` keeps the button a first start presses.
        QStringList names;
        for (const Column* each : kColumns)
            names << (each == &column ? pressedName : QString::fromLatin1(each->pressedAtStart));
        return names;
    }
};

TEST_F(DisplayButtonsTest,
       EachButtonSendsStoresAndShowsItsSourceAndTheAudioFollowsUnlessTheMatrixIsOn) {
    // In `sent`, the digits after V are the codes for monitor, projector, Zone A and Zone B. For
    // example, zoneAPC1VGA joined gives V1511, because Zone B copies Zone A's 1, while split it
    // gives V1515.
    struct Case {
        Button button;
        const Column& column;
        bool split;
        const char* code;
        QList<QByteArray> sent;
        QStringList videoRow; // Monitor, Projector, ZoneA, ZoneB, AVSource, Split
        const char* follower; // the audio button that shows the same source
        int followingSelectors;
    };
    const Case cases[] = {
        // Zone A, joined: Zone B carries Zone A's code and follows its audio.
        {&ControlPanelWindow::zoneADark,
         kZoneA,
         false,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "0"},
         "Mute",
         AudioA | AudioB},
        {&ControlPanelWindow::zoneAPC1VGA,
         kZoneA,
         false,
         "1",
         {"V1511"},
         {"1", "5", "1", "1", "A1", "0"},
         "PC1",
         AudioA | AudioB},
        {&ControlPanelWindow::zoneAPC2VGA,
         kZoneA,
         false,
         "2",
         {"V1522"},
         {"1", "5", "2", "2", "A1", "0"},
         "PC2",
         AudioA | AudioB},
        {&ControlPanelWindow::zoneAAVIn,
         kZoneA,
         false,
         "3",
         {"V1533", "A1"},
         {"1", "5", "3", "3", "A1", "0"},
         "AV",
         AudioA | AudioB},
        // Zone A, split: Zone B keeps its own code and its own audio.
        {&ControlPanelWindow::zoneADark,
         kZoneA,
         true,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "1"},
         "Mute",
         AudioA},
        {&ControlPanelWindow::zoneAPC1VGA,
         kZoneA,
         true,
         "1",
         {"V1515"},
         {"1", "5", "1", "5", "A1", "1"},
         "PC1",
         AudioA},
        {&ControlPanelWindow::zoneAPC2VGA,
         kZoneA,
         true,
         "2",
         {"V1525"},
         {"1", "5", "2", "5", "A1", "1"},
         "PC2",
         AudioA},
        {&ControlPanelWindow::zoneAAVIn,
         kZoneA,
         true,
         "3",
         {"V1535", "A1"},
         {"1", "5", "3", "5", "A1", "1"},
         "AV",
         AudioA},
        // Zone B, split (the only time its column can be clicked).
        {&ControlPanelWindow::zoneBDark,
         kZoneB,
         true,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "1"},
         "Mute",
         AudioB},
        {&ControlPanelWindow::zoneBPC1VGA,
         kZoneB,
         true,
         "1",
         {"V1551"},
         {"1", "5", "5", "1", "A1", "1"},
         "PC1",
         AudioB},
        {&ControlPanelWindow::zoneBPC2VGA,
         kZoneB,
         true,
         "2",
         {"V1552"},
         {"1", "5", "5", "2", "A1", "1"},
         "PC2",
         AudioB},
        {&ControlPanelWindow::zoneBAVIn,
         kZoneB,
         true,
         "3",
         {"V1553", "A1"},
         {"1", "5", "5", "3", "A1", "1"},
         "AV",
         AudioB},
        {&ControlPanelWindow::monitorDark,
         kMonitor,
         false,
         "5",
         {"V5555"},
         {"5", "5", "5", "5", "A1", "0"},
         "Mute",
         Amp},
        {&ControlPanelWindow::monitorPC1VGA,
         kMonitor,
         false,
         "1",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "0"},
         "PC1",
         Amp},
        {&ControlPanelWindow::monitorPC2VGA,
         kMonitor,
         false,
         "2",
         {"V2555"},
         {"2", "5", "5", "5", "A1", "0"},
         "PC2",
         Amp},
        {&ControlPanelWindow::monitorAVIn,
         kMonitor,
         false,
         "3",
         {"V3555", "A1"},
         {"3", "5", "5", "5", "A1", "0"},
         "AV",
         Amp},
        {&ControlPanelWindow::projectorDark,
         kProjector,
         false,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "0"},
         "Mute",
         PC},
        {&ControlPanelWindow::projectorPC1VGA,
         kProjector,
         false,
         "1",
         {"V1155"},
         {"1", "1", "5", "5", "A1", "0"},
         "PC1",
         PC},
        {&ControlPanelWindow::projectorPC2VGA,
         kProjector,
         false,
         "2",
         {"V1255"},
         {"1", "2", "5", "5", "A1", "0"},
         "PC2",
         PC},
        {&ControlPanelWindow::projectorAVIn,
         kProjector,
         false,
         "3",
         {"V1355", "A1"},
         {"1", "3", "5", "5", "A1", "0"},
         "AV",
         PC},
    };

    // Twenty cases, each run with the matrix off and then on, make forty fresh starts.
    for (const Case& c : cases) {
        for (const bool matrixOn : {false, true}) {
            // A new settings file resets the row, the split, the matrix and every selector, so no
            // case sees another's effects.
            startWithNewSettingsFile();
            const QString name = button(c.button)->objectName();
            SCOPED_TRACE(QStringLiteral("%1%2, audio matrix %3")
                             .arg(name, c.split ? ", split" : "", matrixOn ? "on" : "off")
                             .toStdString());
            if (matrixOn)
                window->audioMatrixSwitch->matrixOn->push();
            ASSERT_EQ(panel->properties().audioMatrix, matrixOn);
            if (c.split)
                window->splitButton->push();
            ASSERT_EQ(panel->properties().splitZones, c.split);
            // Every selector shows something the push must replace, and every button of the
            // column is pressed, so that each one the handler fails to release shows.
            const QString other = QString::fromLatin1(c.follower) == "PC2" ? "PC1" : "PC2";
            // setValue marks the buttons without running handlers. A button that the push fails to
            // release then stays pressed and shows up in the comparison.
            showOnEverySelector(other);
            for (Button each : c.column.buttons)
                button(each)->setValue(true);
            // The selectors' codes are taken as a snapshot before the push, to prove later that
            // following changes only what is shown.
            const QStringList selections = audioSelections(*window);
            test.line.clear();

            button(c.button)->push();

            EXPECT_EQ(test.line.commands, c.sent);
            EXPECT_EQ(pressedDisplayButtons(*window), pressedWith(c.column, name));
            EXPECT_EQ(panel->properties().*c.column.property, c.code);
            // The three trailing "0"s are the scaler, microphone and serial port columns, which a
            // source button leaves at their first-start values.
            EXPECT_EQ(rows("Video"), (QList<QStringList>{c.videoRow + QStringList{"0", "0", "0"}}));
            QStringList shown(4, other);
            // Bit i matches selector i. For example, for zoneAPC1VGA joined with the matrix off,
            // the mask 12 sets bits 2 and 3, so Zone A and Zone B show PC1 while the amp and PC
            // selectors keep PC2.
            for (int i = 0; i < 4; ++i) {
                if (!matrixOn && (c.followingSelectors & (1 << i)))
                    shown[i] = QString::fromLatin1(c.follower);
            }
            EXPECT_EQ(selectedAudio(*window), shown);
            // Following only shows the source: the selectors' codes stay as they were.
            EXPECT_EQ(audioSelections(*window), selections);
            EXPECT_TRUE(test.dialogs.messages().isEmpty());
        }
    }
}

// The three buttons are the ones a first start presses. Pushing one again must still store and
// send its choice.
TEST_F(DisplayButtonsTest, PushingThePressedButtonAgainStoresAndSendsItsChoiceAgain) {
    start();
    for (Button pressedButton : {&ControlPanelWindow::zoneADark, &ControlPanelWindow::monitorPC1VGA,
                                 &ControlPanelWindow::projectorDark}) {
        SCOPED_TRACE(button(pressedButton)->objectName().toStdString());
        ASSERT_TRUE(button(pressedButton)->value());
        // A row that no longer matches the panel: the push must write the panel's state back.
        editSettings({"UPDATE Video SET Monitor = '2', Projector = '3', ZoneA = '1', ZoneB = '2'"});
        test.line.clear();

        button(pressedButton)->push();

        EXPECT_EQ(test.line.commands, commandList({"V1555"}));
        EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideoRow});
        EXPECT_EQ(pressedDisplayButtons(*window),
                  (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    }
}

// A ZoneB of '3' stored before the second start becomes the panel's own Zone B choice, while the
// zones are still joined.
TEST_F(DisplayButtonsTest, WhileJoinedZoneAReplacesAStoredZoneBButZoneBsOwnChoiceIsKept) {
    start();
    editSettings({"UPDATE Video SET ZoneB = '3'"});
    start();
    test.line.clear();

    window->zoneAPC2VGA->push();

    // Joined, the device and the stored row get Zone A's 2 for Zone B, but the panel's zoneB
    // property keeps 3.
    EXPECT_EQ(test.line.bytes, QByteArray("V1522"));
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "2", "2", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(panel->properties().zoneB, "3");

    // Splitting brings Zone B's own choice back to the device.
    test.line.clear();
    // The first command after splitting carries the kept 3 as Zone B's code.
    window->splitButton->push();
    EXPECT_EQ(test.line.commands.value(0), QByteArray("V1523"));
}

TEST_F(DisplayButtonsTest, AnAVInputButtonSendsTheVideoCommandThenTheChosenAVSourceAgain) {
    // The pairing of buttons to codes comes from the cases: av2Source gives A3, av3Source gives A2
    // and av4Source gives A4.
    struct Case {
        Button avSource;
        Button avInput;
        bool split;
        QList<QByteArray> sent;
    };
    const Case cases[] = {
        {&ControlPanelWindow::av2Source, &ControlPanelWindow::monitorAVIn, false, {"V3555", "A3"}},
        {&ControlPanelWindow::av3Source,
         &ControlPanelWindow::projectorAVIn,
         false,
         {"V1355", "A2"}},
        {&ControlPanelWindow::av4Source, &ControlPanelWindow::zoneAAVIn, false, {"V1533", "A4"}},
        {&ControlPanelWindow::av2Source, &ControlPanelWindow::zoneBAVIn, true, {"V1553", "A3"}},
    };
    for (const Case& c : cases) {
        startWithNewSettingsFile();
        SCOPED_TRACE(QStringLiteral("%1 after %2")
                         .arg(button(c.avInput)->objectName(), button(c.avSource)->objectName())
                         .toStdString());
        if (c.split)
            window->splitButton->push();
        button(c.avSource)->push();
        // The A/V source is read from the panel after its button is pushed. The A/V input push
        // must re-send it without changing it, and it must stay stored in the fifth Video column.
        const QString source = panel->properties().avSource;
        test.line.clear();

        button(c.avInput)->push();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(panel->properties().avSource, source);
        EXPECT_EQ(rows("Video").value(0).value(4), source);
    }
}

} // namespace
