/*
 * Checks the names a screen reader gets through QAccessible. Every source button must be named
 * after both its caption and the display its column serves, and no two of the sixteen may share a
 * name. Both microphone choices must take their spoken group name from their parent.
 */
#include "PanelFixture.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"

#include <QAccessible>
#include <QGroupBox>

namespace {

using AccessibleNamesTest = PanelFixture;

// Returns a placeholder instead of crashing when the control has no accessible interface, so the
// mismatch shows up in the failure output.
QString spokenName(QObject* control) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
    return spoken ? spoken->text(QAccessible::Name) : QStringLiteral("(nothing)");
}

// Four columns show the same captions; a screen reader must say which display a button serves.
TEST_F(AccessibleNamesTest, EverySourceButtonSaysWhichDisplayItServes) {
    start();
    using Display = Window1::Display;
    using Source = Window1::Source;
    struct Case {
        Display display;
        Source source;
        const char* name;
    };
    // A sample that covers each display's Darken button and one source button per column.
    const Case cases[] = {
        {Display::ZoneA, Source::Dark, "Darken Zone A"},
        {Display::ZoneB, Source::Dark, "Darken Zone B"},
        {Display::Monitor, Source::Dark, "Darken monitor"},
        {Display::Projector, Source::Dark, "Darken projector"},
        {Display::ZoneA, Source::PC1VGA, "PC1 VGA to Zone A"},
        {Display::ZoneB, Source::PC2VGA, "PC2 VGA to Zone B"},
        {Display::Monitor, Source::AVIn, "A/V input to monitor"},
        {Display::Projector, Source::PC1VGA, "PC1 VGA to projector"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spokenName(window->sourceButton(c.display, c.source)), c.name);

    // Every display and every source are walked below: the set catches duplicate names, and the
    // Darken list keeps the column order.
    QStringList darken;
    QSet<QString> names;
    int sourceButtons = 0;
    for (const Display display :
         {Display::ZoneA, Display::ZoneB, Display::Monitor, Display::Projector}) {
        for (const Source source : {Source::Dark, Source::PC1VGA, Source::PC2VGA, Source::AVIn}) {
            PushableBevel* button = window->sourceButton(display, source);
            names << spokenName(button);
            ++sourceButtons;
            // The Darken buttons are picked out by their caption, the text that is the same in all
            // four columns.
            if (button->text() == "Darken")
                darken << spokenName(button);
        }
    }
    // Sixteen buttons give sixteen names only when every spoken name is different.
    EXPECT_EQ(names.size(), sourceButtons) << "two buttons share a name";
    EXPECT_EQ(darken, (QStringList{"Darken Zone A", "Darken Zone B", "Darken monitor",
                                   "Darken projector"}));
}

TEST_F(AccessibleNamesTest, TheMicrophoneChoiceIsNamedByItsGroup) {
    start();
    for (PushableRadioButton* choice : {window->MicOn, window->MicOff}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(choice);
        // These are ASSERTs so that a missing interface or parent stops the test before the
        // pointer is used.
        ASSERT_NE(spoken, nullptr);
        ASSERT_NE(spoken->parent(), nullptr);
        EXPECT_EQ(spoken->parent()->text(QAccessible::Name), "Kelvane Microphone")
            << choice->text().toStdString();
    }
}

} // namespace
