#include "FreshPanelFixture.h"
#include "Printing.h"
#include "gui/ChoiceButton.h"

#include <QTest>

namespace {

using AudioMatrixSwitchTest = FreshPanelFixture;

// The operator's press is what frees the choices stored for On while the matrix is off, so the
// mouse and Space on a focused audio button must both reach the choice as a press before the
// click that selects it; the matrix then switches on.
TEST_F(AudioMatrixSwitchTest, AnOperatorsClickOrSpaceOnAnAudioButtonPressesTheChoiceFirst) {
    struct Case {
        const char* name;
        const char* button;
        bool bySpace;
    };
    const Case cases[] = {
        {"click on AMP PC2", "AmpAudio/PC2", false},
        {"click on Zone A A/V", "ZoneAAudio/AV", false},
        {"Space on AMP PC2", "AmpAudio/PC2", true},
        {"Space on Zone A A/V", "ZoneAAudio/AV", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        window->show();
        panel->audio().matrixOff().push();
        ASSERT_FALSE(panel->properties().audioMatrix);
        auto* button = widget<ChoiceButton>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QStringList reached;
        const QMetaObject::Connection pressed = QObject::connect(
            &button->choice(), &ChoiceControl::pressed, [&reached] { reached << "pressed"; });
        const QMetaObject::Connection action =
            QObject::connect(&button->choice(), &ChoiceControl::action, [&reached, button] {
                reached << (button->choice().value() ? "action, selected" : "action");
            });

        if (c.bySpace)
            QTest::keyClick(button, Qt::Key_Space);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QObject::disconnect(pressed);
        QObject::disconnect(action);

        // Switching the matrix on reloads the selectors, which may push the same choice again.
        EXPECT_EQ(reached.mid(0, 2), (QStringList{"pressed", "action, selected"}));
        EXPECT_EQ(reached.count(QStringLiteral("pressed")), 1);
        EXPECT_TRUE(button->isChecked());
        EXPECT_TRUE(panel->properties().audioMatrix);
        EXPECT_TRUE(panel->audio().matrixOn().value());
    }
}

} // namespace
