/*
 * Checks the names a screen reader gets through QAccessible. Each video source button must name
 * its display as well as its source. The two microphone choices must take their name from their
 * accessible parent.
 */
#include "PanelFixture.h"
#include "gui/BevelButton.h"
#include "gui/ChoiceButton.h"

#include <QAccessible>
#include <QGroupBox>

namespace {

using AccessibleNamesTest = PanelFixture;

// Returns "(nothing)" when Qt gives no accessible interface, so a missing one fails the comparison
// readably instead of crashing.
QString spokenName(QObject* control) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
    return spoken ? spoken->text(QAccessible::Name) : QStringLiteral("(nothing)");
}

// Four columns show the same captions; a screen reader must say which display a button serves.
TEST_F(AccessibleNamesTest, EverySourceButtonSaysWhichDisplayItServes) {
    start();
    struct Case {
        VideoDisplay display;
        VideoSource source;
        const char* name;
    };
    // A sample of display and source pairs with the exact names expected; the loops below check
    // the rest only for uniqueness.
    const Case cases[] = {
        {VideoDisplay::ZoneA, VideoSource::Dark, "Darken Zone A"},
        {VideoDisplay::ZoneB, VideoSource::Dark, "Darken Zone B"},
        {VideoDisplay::Monitor, VideoSource::Dark, "Darken monitor"},
        {VideoDisplay::Projector, VideoSource::Dark, "Darken projector"},
        {VideoDisplay::ZoneA, VideoSource::PC1VGA, "PC1 VGA to Zone A"},
        {VideoDisplay::ZoneB, VideoSource::PC2VGA, "PC2 VGA to Zone B"},
        {VideoDisplay::Monitor, VideoSource::AVIn, "A/V input to monitor"},
        {VideoDisplay::Projector, VideoSource::PC1VGA, "PC1 VGA to projector"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spokenName(window->sourceButton(c.display, c.source)), c.name);

    QStringList darken;
    QSet<QString> names;
    int sourceButtons = 0;
    // Walks all sixteen source buttons, four displays by four sources.
    for (const VideoDisplay display : {VideoDisplay::ZoneA, VideoDisplay::ZoneB,
                                       VideoDisplay::Monitor, VideoDisplay::Projector}) {
        for (const VideoSource source :
             {VideoSource::Dark, VideoSource::PC1VGA, VideoSource::PC2VGA, VideoSource::AVIn}) {
            BevelButton* button = window->sourceButton(display, source);
            names << spokenName(button);
            ++sourceButtons;
            // Only buttons captioned Darken are gathered, in column order, so the list below
            // checks their names, their order and that there are exactly four.
            if (button->text() == "Darken")
                darken << spokenName(button);
        }
    }
    // The set drops duplicates, so any two equal names leave it smaller than sixteen.
    EXPECT_EQ(names.size(), sourceButtons) << "two buttons share a name";
    EXPECT_EQ(darken, (QStringList{"Darken Zone A", "Darken Zone B", "Darken monitor",
                                   "Darken projector"}));
}

TEST_F(AccessibleNamesTest, TheMicrophoneChoiceIsNamedByItsGroup) {
    start();
    for (ChoiceButton* choice : {widget<ChoiceButton>("MicOn"), widget<ChoiceButton>("MicOff")}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(choice);
        ASSERT_NE(spoken, nullptr);
        // Asserted before the next line dereferences it.
        ASSERT_NE(spoken->parent(), nullptr);
        EXPECT_EQ(spoken->parent()->text(QAccessible::Name), "Kelvane Microphone")
            << choice->text().toStdString();
    }
}

} // namespace
