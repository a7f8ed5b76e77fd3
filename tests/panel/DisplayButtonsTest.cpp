#include "FreshPanelFixture.h"
#include "PanelReadout.h"
#include "Printing.h"
#include "gui/AMonoff.h"
#include "gui/MatrixButtons.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"

#include <array>

using namespace PanelReadout;

namespace {

using Button = PushableBevel* Window1::*;

// One display's column of four source buttons and the button pressed in it after a first start.
struct Column {
    QString PanelProperties::*property;
    std::array<Button, 4> buttons;
    const char* pressedAtStart;
};

const Column kZoneA{
    &PanelProperties::zoneA,
    {&Window1::ZoneADark, &Window1::ZoneAPC1VGA, &Window1::ZoneAPC2VGA, &Window1::ZoneAAVIn},
    "ZoneADark"};
const Column kZoneB{
    &PanelProperties::zoneB,
    {&Window1::ZoneBDark, &Window1::ZoneBPC1VGA, &Window1::ZoneBPC2VGA, &Window1::ZoneBAVIn},
    "ZoneBDark"};
const Column kMonitor{&PanelProperties::monitor,
                      {&Window1::MonitorDark, &Window1::MonitorPC1VGA, &Window1::MonitorPC2VGA,
                       &Window1::MonitorAVIn},
                      "MonitorPC1VGA"};
const Column kProjector{&PanelProperties::projector,
                        {&Window1::ProjectorDark, &Window1::ProjectorPC1VGA,
                         &Window1::ProjectorPC2VGA, &Window1::ProjectorAVIn},
                        "ProjectorDark"};
const std::array<const Column*, 4> kColumns = {&kZoneA, &kZoneB, &kMonitor, &kProjector};

// The Video row of a first start, column by column.
const QStringList kDefaultVideoRow = {"1", "5", "5", "5", "A1", "0", "0", "0", "0"};

// Audio selectors, as bits: which ones a video choice makes follow.
enum Selectors { Amp = 1, PC = 2, AudioA = 4, AudioB = 8 };

PushableRadioButton* buttonNamed(const MatrixButtons& selector, const QString& name) {
    for (PushableRadioButton* button : {selector.PC1, selector.PC2, selector.AV, selector.Mute}) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

class DisplayButtonsTest : public FreshPanelFixture {
protected:
    PushableBevel* button(Button member) const { return window.get()->*member; }

    // Shows the named button on all four audio selectors, without running a handler.
    void showOnEverySelector(const QString& name) {
        for (MatrixButtons* selector :
             {window->AmpAudio, window->PCAudio, window->ZoneAAudio, window->ZoneBAudio})
            buttonNamed(*selector, name)->setValue(true);
    }

    // The pressed buttons of all columns when `column` shows `pressedName` and the others
    // show what a first start leaves.
    static QStringList pressedWith(const Column& column, const QString& pressedName) {
        QStringList names;
        for (const Column* each : kColumns)
            names << (each == &column ? pressedName : QString::fromLatin1(each->pressedAtStart));
        return names;
    }
};

TEST_F(DisplayButtonsTest,
       EachButtonSendsStoresAndShowsItsSourceAndTheAudioFollowsUnlessTheMatrixIsOn) {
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
        {&Window1::ZoneADark,
         kZoneA,
         false,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "0"},
         "Mute",
         AudioA | AudioB},
        {&Window1::ZoneAPC1VGA,
         kZoneA,
         false,
         "1",
         {"V1511"},
         {"1", "5", "1", "1", "A1", "0"},
         "PC1",
         AudioA | AudioB},
        {&Window1::ZoneAPC2VGA,
         kZoneA,
         false,
         "2",
         {"V1522"},
         {"1", "5", "2", "2", "A1", "0"},
         "PC2",
         AudioA | AudioB},
        {&Window1::ZoneAAVIn,
         kZoneA,
         false,
         "3",
         {"V1533", "A1"},
         {"1", "5", "3", "3", "A1", "0"},
         "AV",
         AudioA | AudioB},
        // Zone A, split: Zone B keeps its own code and its own audio.
        {&Window1::ZoneADark,
         kZoneA,
         true,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "1"},
         "Mute",
         AudioA},
        {&Window1::ZoneAPC1VGA,
         kZoneA,
         true,
         "1",
         {"V1515"},
         {"1", "5", "1", "5", "A1", "1"},
         "PC1",
         AudioA},
        {&Window1::ZoneAPC2VGA,
         kZoneA,
         true,
         "2",
         {"V1525"},
         {"1", "5", "2", "5", "A1", "1"},
         "PC2",
         AudioA},
        {&Window1::ZoneAAVIn,
         kZoneA,
         true,
         "3",
         {"V1535", "A1"},
         {"1", "5", "3", "5", "A1", "1"},
         "AV",
         AudioA},
        // Zone B, split (the only time its column can be clicked).
        {&Window1::ZoneBDark,
         kZoneB,
         true,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "1"},
         "Mute",
         AudioB},
        {&Window1::ZoneBPC1VGA,
         kZoneB,
         true,
         "1",
         {"V1551"},
         {"1", "5", "5", "1", "A1", "1"},
         "PC1",
         AudioB},
        {&Window1::ZoneBPC2VGA,
         kZoneB,
         true,
         "2",
         {"V1552"},
         {"1", "5", "5", "2", "A1", "1"},
         "PC2",
         AudioB},
        {&Window1::ZoneBAVIn,
         kZoneB,
         true,
         "3",
         {"V1553", "A1"},
         {"1", "5", "5", "3", "A1", "1"},
         "AV",
         AudioB},
        {&Window1::MonitorDark,
         kMonitor,
         false,
         "5",
         {"V5555"},
         {"5", "5", "5", "5", "A1", "0"},
         "Mute",
         Amp},
        {&Window1::MonitorPC1VGA,
         kMonitor,
         false,
         "1",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "0"},
         "PC1",
         Amp},
        {&Window1::MonitorPC2VGA,
         kMonitor,
         false,
         "2",
         {"V2555"},
         {"2", "5", "5", "5", "A1", "0"},
         "PC2",
         Amp},
        {&Window1::MonitorAVIn,
         kMonitor,
         false,
         "3",
         {"V3555", "A1"},
         {"3", "5", "5", "5", "A1", "0"},
         "AV",
         Amp},
        {&Window1::ProjectorDark,
         kProjector,
         false,
         "5",
         {"V1555"},
         {"1", "5", "5", "5", "A1", "0"},
         "Mute",
         PC},
        {&Window1::ProjectorPC1VGA,
         kProjector,
         false,
         "1",
         {"V1155"},
         {"1", "1", "5", "5", "A1", "0"},
         "PC1",
         PC},
        {&Window1::ProjectorPC2VGA,
         kProjector,
         false,
         "2",
         {"V1255"},
         {"1", "2", "5", "5", "A1", "0"},
         "PC2",
         PC},
        {&Window1::ProjectorAVIn,
         kProjector,
         false,
         "3",
         {"V1355", "A1"},
         {"1", "3", "5", "5", "A1", "0"},
         "AV",
         PC},
    };

    for (const Case& c : cases) {
        for (const bool matrixOn : {false, true}) {
            startWithNewSettingsFile();
            const QString name = button(c.button)->objectName();
            SCOPED_TRACE(QStringLiteral("%1%2, audio matrix %3")
                             .arg(name, c.split ? ", split" : "", matrixOn ? "on" : "off")
                             .toStdString());
            if (matrixOn)
                window->AMonoff1->AudioMatrixOn->Push();
            ASSERT_EQ(panel->properties().audioMatrix, matrixOn);
            if (c.split)
                window->Split->Push();
            ASSERT_EQ(panel->properties().splitZones, c.split);
            // Every selector shows something the push must replace, and every button of the
            // column is pressed, so that each one the handler fails to release shows.
            const QString other = QString::fromLatin1(c.follower) == "PC2" ? "PC1" : "PC2";
            showOnEverySelector(other);
            for (Button each : c.column.buttons)
                button(each)->setValue(true);
            const QStringList selections = audioSelections(*window);
            test.line.clear();

            button(c.button)->Push();

            EXPECT_EQ(test.line.commands, c.sent);
            EXPECT_EQ(pressedDisplayButtons(*window), pressedWith(c.column, name));
            EXPECT_EQ(panel->properties().*c.column.property, c.code);
            EXPECT_EQ(rows("Video"), (QList<QStringList>{c.videoRow + QStringList{"0", "0", "0"}}));
            QStringList shown(4, other);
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

TEST_F(DisplayButtonsTest, PushingThePressedButtonAgainStoresAndSendsItsChoiceAgain) {
    start();
    for (Button pressedButton :
         {&Window1::ZoneADark, &Window1::MonitorPC1VGA, &Window1::ProjectorDark}) {
        SCOPED_TRACE(button(pressedButton)->objectName().toStdString());
        ASSERT_TRUE(button(pressedButton)->Value());
        // A row that no longer matches the panel: the push must write the panel's state back.
        editSettings({"UPDATE Video SET Monitor = '2', Projector = '3', ZoneA = '1', ZoneB = '2'"});
        test.line.clear();

        button(pressedButton)->Push();

        EXPECT_EQ(test.line.commands, commandList({"V1555"}));
        EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideoRow});
        EXPECT_EQ(pressedDisplayButtons(*window),
                  (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    }
}

TEST_F(DisplayButtonsTest, WhileJoinedZoneAReplacesAStoredZoneBButZoneBsOwnChoiceIsKept) {
    start();
    editSettings({"UPDATE Video SET ZoneB = '3'"});
    start();
    test.line.clear();

    window->ZoneAPC2VGA->Push();

    EXPECT_EQ(test.line.bytes, QByteArray("V1522"));
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "2", "2", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(panel->properties().zoneB, "3");

    // Splitting brings Zone B's own choice back to the device.
    test.line.clear();
    window->Split->Push();
    EXPECT_EQ(test.line.commands.value(0), QByteArray("V1523"));
}

TEST_F(DisplayButtonsTest, AnAVInputButtonSendsTheVideoCommandThenTheChosenAVSourceAgain) {
    struct Case {
        Button avSource;
        Button avInput;
        bool split;
        QList<QByteArray> sent;
    };
    const Case cases[] = {
        {&Window1::AV2Source, &Window1::MonitorAVIn, false, {"V3555", "A3"}},
        {&Window1::AV3Source, &Window1::ProjectorAVIn, false, {"V1355", "A2"}},
        {&Window1::AV4Source, &Window1::ZoneAAVIn, false, {"V1533", "A4"}},
        {&Window1::AV2Source, &Window1::ZoneBAVIn, true, {"V1553", "A3"}},
    };
    for (const Case& c : cases) {
        startWithNewSettingsFile();
        SCOPED_TRACE(QStringLiteral("%1 after %2")
                         .arg(button(c.avInput)->objectName(), button(c.avSource)->objectName())
                         .toStdString());
        if (c.split)
            window->Split->Push();
        button(c.avSource)->Push();
        const QString source = panel->properties().avSource;
        test.line.clear();

        button(c.avInput)->Push();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(panel->properties().avSource, source);
        EXPECT_EQ(rows("Video").value(0).value(4), source);
    }
}

} // namespace
