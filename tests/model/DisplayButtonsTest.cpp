#include "ModelFixture.h"
#include "ModelReadout.h"
#include "Printing.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ChoiceControl.h"
#include "model/VideoPanel.h"

#include <array>

using namespace ModelReadout;

namespace {

// One display's column: the property that carries its code and the button pressed in it after
// a first start.
struct Column {
    QString PanelProperties::*property;
    const char* pressedAtStart;
};

// By display.
const std::array<Column, 4> kColumns = {{
    {&PanelProperties::zoneA, "ZoneADark"},
    {&PanelProperties::zoneB, "ZoneBDark"},
    {&PanelProperties::monitor, "MonitorPC1VGA"},
    {&PanelProperties::projector, "ProjectorDark"},
}};

const Column& columnOf(VideoDisplay display) {
    return kColumns[static_cast<size_t>(display)];
}

// The Video row of a first start, column by column.
const QStringList kDefaultVideoRow = {"1", "5", "5", "5", "A1", "0", "0", "0", "0"};

// Audio selectors, AMP to Zone B, as bits: which ones a video choice makes follow.
enum Selectors { Amp = 1, PC = 2, AudioA = 4, AudioB = 8 };
const std::array<const char*, 4> kSelectorNames = {"AmpAudio", "PCAudio", "ZoneAAudio",
                                                   "ZoneBAudio"};

class DisplayButtonsTest : public ModelFixture {
protected:
    ButtonControl& button(VideoDisplay display, VideoSource source) const {
        return panel->video().sourceButton(display, source);
    }

    // Shows the named choice ("PC2") on all four audio selectors, without running a handler.
    void showOnEverySelector(const QString& name) {
        for (const AudioOutput output : AudioPanel::kOutputs) {
            for (ChoiceControl* choice : panel->audio().choices(output)) {
                if (choice->objectName().section(QLatin1Char('.'), 1) == name)
                    choice->setValue(true);
            }
        }
    }

    // The pressed buttons of all columns when `display` shows `pressedName` and the others
    // show what a first start leaves.
    static QStringList pressedWith(VideoDisplay display, const QString& pressedName) {
        QStringList names;
        for (const Column& each : kColumns)
            names << (&each == &columnOf(display) ? pressedName
                                                  : QString::fromLatin1(each.pressedAtStart));
        return names;
    }
};

TEST_F(DisplayButtonsTest,
       EachButtonSendsStoresAndShowsItsSourceAndTheAudioFollowsUnlessTheMatrixIsOn) {
    using D = VideoDisplay;
    using S = VideoSource;
    struct Case {
        VideoDisplay display;
        VideoSource source;
        bool split;
        const char* code;
        QList<QByteArray> sent;
        const char* videoRow; // Monitor Projector ZoneA ZoneB AVSource Split
        const char* follower; // the audio choice that shows the same source
        int followingSelectors;
    };
    const Case cases[] = {
        // Zone A, joined: Zone B carries Zone A's code and follows its audio.
        {D::ZoneA, S::Dark, false, "5", {"V1555"}, "1 5 5 5 A1 0", "Mute", AudioA | AudioB},
        {D::ZoneA, S::PC1VGA, false, "1", {"V1511"}, "1 5 1 1 A1 0", "PC1", AudioA | AudioB},
        {D::ZoneA, S::PC2VGA, false, "2", {"V1522"}, "1 5 2 2 A1 0", "PC2", AudioA | AudioB},
        {D::ZoneA, S::AVIn, false, "3", {"V1533", "A1"}, "1 5 3 3 A1 0", "AV", AudioA | AudioB},
        // Zone A, split: Zone B keeps its own code and its own audio.
        {D::ZoneA, S::Dark, true, "5", {"V1555"}, "1 5 5 5 A1 1", "Mute", AudioA},
        {D::ZoneA, S::PC1VGA, true, "1", {"V1515"}, "1 5 1 5 A1 1", "PC1", AudioA},
        {D::ZoneA, S::PC2VGA, true, "2", {"V1525"}, "1 5 2 5 A1 1", "PC2", AudioA},
        {D::ZoneA, S::AVIn, true, "3", {"V1535", "A1"}, "1 5 3 5 A1 1", "AV", AudioA},
        // Zone B, split (the only time its column can be clicked).
        {D::ZoneB, S::Dark, true, "5", {"V1555"}, "1 5 5 5 A1 1", "Mute", AudioB},
        {D::ZoneB, S::PC1VGA, true, "1", {"V1551"}, "1 5 5 1 A1 1", "PC1", AudioB},
        {D::ZoneB, S::PC2VGA, true, "2", {"V1552"}, "1 5 5 2 A1 1", "PC2", AudioB},
        {D::ZoneB, S::AVIn, true, "3", {"V1553", "A1"}, "1 5 5 3 A1 1", "AV", AudioB},
        {D::Monitor, S::Dark, false, "5", {"V5555"}, "5 5 5 5 A1 0", "Mute", Amp},
        {D::Monitor, S::PC1VGA, false, "1", {"V1555"}, "1 5 5 5 A1 0", "PC1", Amp},
        {D::Monitor, S::PC2VGA, false, "2", {"V2555"}, "2 5 5 5 A1 0", "PC2", Amp},
        {D::Monitor, S::AVIn, false, "3", {"V3555", "A1"}, "3 5 5 5 A1 0", "AV", Amp},
        {D::Projector, S::Dark, false, "5", {"V1555"}, "1 5 5 5 A1 0", "Mute", PC},
        {D::Projector, S::PC1VGA, false, "1", {"V1155"}, "1 1 5 5 A1 0", "PC1", PC},
        {D::Projector, S::PC2VGA, false, "2", {"V1255"}, "1 2 5 5 A1 0", "PC2", PC},
        {D::Projector, S::AVIn, false, "3", {"V1355", "A1"}, "1 3 5 5 A1 0", "AV", PC},
    };

    for (const Case& c : cases) {
        for (const bool matrixOn : {false, true}) {
            startWithNewSettingsFile();
            ButtonControl& pushed = button(c.display, c.source);
            const QString name = pushed.objectName();
            SCOPED_TRACE(QStringLiteral("%1%2, audio matrix %3")
                             .arg(name, c.split ? ", split" : "", matrixOn ? "on" : "off")
                             .toStdString());
            if (matrixOn)
                panel->audio().matrixOn().push();
            ASSERT_EQ(panel->properties().audioMatrix, matrixOn);
            if (c.split)
                panel->video().split().push();
            ASSERT_EQ(panel->properties().splitZones, c.split);
            // Every selector shows something the push must replace, and every button of the
            // column is pressed, so that each one the handler fails to release shows.
            const QString other = QString::fromLatin1(c.follower) == "PC2" ? "PC1" : "PC2";
            showOnEverySelector(other);
            for (ButtonControl* each : panel->video().column(c.display))
                each->setValue(true);
            const QStringList selections = audioSelections(panel->audio());
            test.line.clear();

            pushed.push();

            EXPECT_EQ(test.line.commands, c.sent);
            EXPECT_EQ(pressedSources(panel->video()), pressedWith(c.display, name));
            EXPECT_EQ(panel->properties().*columnOf(c.display).property, c.code);
            EXPECT_EQ(rows("Video"),
                      (QList<QStringList>{QString::fromLatin1(c.videoRow).split(' ') +
                                          QStringList{"0", "0", "0"}}));
            QStringList shown;
            for (size_t i = 0; i < kSelectorNames.size(); ++i) {
                const bool follows = !matrixOn && (c.followingSelectors & (1 << i));
                shown << QStringLiteral("%1.%2").arg(QString::fromLatin1(kSelectorNames[i]),
                                                     follows ? QString::fromLatin1(c.follower)
                                                             : other);
            }
            EXPECT_EQ(selectedAudio(panel->audio()), shown);
            // Following only shows the source: the selectors' codes stay as they were.
            EXPECT_EQ(audioSelections(panel->audio()), selections);
            EXPECT_TRUE(test.dialogs.messages().isEmpty());
        }
    }
}

TEST_F(DisplayButtonsTest, PushingThePressedButtonAgainStoresAndSendsItsChoiceAgain) {
    start();
    for (ButtonControl* pressed : {&button(VideoDisplay::ZoneA, VideoSource::Dark),
                                   &button(VideoDisplay::Monitor, VideoSource::PC1VGA),
                                   &button(VideoDisplay::Projector, VideoSource::Dark)}) {
        SCOPED_TRACE(pressed->objectName().toStdString());
        ASSERT_TRUE(pressed->value());
        // A row that no longer matches the panel: the push must write the panel's state back.
        editSettings({"UPDATE Video SET Monitor = '2', Projector = '3', ZoneA = '1', ZoneB = '2'"});
        test.line.clear();

        pressed->push();

        EXPECT_EQ(test.line.commands, QList<QByteArray>{"V1555"});
        EXPECT_EQ(rows("Video"), QList<QStringList>{kDefaultVideoRow});
        EXPECT_EQ(pressedSources(panel->video()),
                  (QStringList{"ZoneADark", "ZoneBDark", "MonitorPC1VGA", "ProjectorDark"}));
    }
}

TEST_F(DisplayButtonsTest, WhileJoinedZoneAReplacesAStoredZoneBButZoneBsOwnChoiceIsKept) {
    start();
    editSettings({"UPDATE Video SET ZoneB = '3'"});
    start();
    test.line.clear();

    button(VideoDisplay::ZoneA, VideoSource::PC2VGA).push();

    EXPECT_EQ(test.line.bytes, QByteArray("V1522"));
    EXPECT_EQ(rows("Video"), (QList<QStringList>{{"1", "5", "2", "2", "A1", "0", "0", "0", "0"}}));
    EXPECT_EQ(panel->properties().zoneB, "3");

    // Splitting brings Zone B's own choice back to the device.
    test.line.clear();
    panel->video().split().push();
    EXPECT_EQ(test.line.commands.value(0), QByteArray("V1523"));
}

TEST_F(DisplayButtonsTest, AnAVInputButtonSendsTheVideoCommandThenTheChosenAVSourceAgain) {
    struct Case {
        int avSource; // index of the buttons captioned AV1 to AV4
        VideoDisplay avInput;
        bool split;
        QList<QByteArray> sent;
    };
    const Case cases[] = {
        {1, VideoDisplay::Monitor, false, {"V3555", "A3"}},
        {2, VideoDisplay::Projector, false, {"V1355", "A2"}},
        {3, VideoDisplay::ZoneA, false, {"V1533", "A4"}},
        {1, VideoDisplay::ZoneB, true, {"V1553", "A3"}},
    };
    for (const Case& c : cases) {
        startWithNewSettingsFile();
        ButtonControl& avSource = panel->video().avSource(c.avSource);
        ButtonControl& avInput = button(c.avInput, VideoSource::AVIn);
        SCOPED_TRACE(QStringLiteral("%1 after %2")
                         .arg(avInput.objectName(), avSource.objectName())
                         .toStdString());
        if (c.split)
            panel->video().split().push();
        avSource.push();
        const QString source = panel->properties().avSource;
        test.line.clear();

        avInput.push();

        EXPECT_EQ(test.line.commands, c.sent);
        EXPECT_EQ(panel->properties().avSource, source);
        EXPECT_EQ(rows("Video").value(0).value(4), source);
    }
}

} // namespace
