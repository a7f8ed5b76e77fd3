/*
 * Checks the microphone On and Off buttons over a real settings file. Each push sends M1 or M2 at
 * once, both buttons show the new choice, and the Microphone column of the Video row is written
 * only once the start has finished and the row exists. A second test starts again on the stored
 * file and checks that the stored choice is the first command that start sends. Every case begins
 * on a new settings file, so rows left by one case never reach the next.
 */
#include "AudioModelFixture.h"
#include "Printing.h"
#include "model/ChoiceControl.h"

#include <functional>
#include <optional>

namespace {

class MicrophoneTest : public AudioModelFixture {
protected:
    // The Microphone column, or nothing when the Video row is gone.
    std::optional<QString> storedMicrophone() const {
        const QList<QStringList> video = rows("Video");
        if (video.isEmpty())
            return std::nullopt;
        // value(7) gives an empty string, not nothing, when the first row is shorter than eight
        // fields; only an empty table gives nullopt.
        return video.first().value(7);
    }
};

TEST_F(MicrophoneTest, EachChoiceIsSentAtOnceAndStoredOnlyOnceTheStartHasFinished) {
    // `before` runs after the fresh start and before the line is cleared, so its own commands
    // never appear in `sent`.
    struct Case {
        const char* name;
        std::function<void()> before;
        bool on;
        QList<QByteArray> sent;
        std::optional<QString> stored;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"On", nothing, true, {"M1"}, "1"},
        {"Off after On", [this] { panel->microphoneOn().push(); }, false, {"M2"}, "0"},
        // Pushing the selected button sends again and writes the row again.
        {"On while On",
         [this] {
             panel->microphoneOn().push();
             // The edit makes the stored column disagree with the pressed button, so an expected
             // "1" shows that the push wrote the row again.
             editSettings({"UPDATE Video SET Microphone = 0"});
         },
         true,
         {"M1"},
         "1"},
        {"Off while Off",
         [this] { editSettings({"UPDATE Video SET Microphone = 1"}); },
         false,
         {"M2"},
         "0"},
        {"On before the start has finished",
         [this] { panel->properties().inited = false; },
         true,
         {"M1"},
         "0"},
        {"Off before the start has finished",
         [this] {
             // The On push stores "1" before inited is cleared, so the expected "1" after Off
             // shows that M2 went out while the row was left alone.
             panel->microphoneOn().push();
             panel->properties().inited = false;
         },
         false,
         {"M2"},
         "1"},
        {"On without a Video row",
         [this] { editSettings({"DELETE FROM Video"}); },
         true,
         {"M1"},
         std::nullopt},
        {"Off without a Video row",
         [this] {
             panel->microphoneOn().push();
             editSettings({"DELETE FROM Video"});
         },
         false,
         {"M2"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithNewSettingsFile();
        c.before();
        // Clearing here leaves only the command of the push under test on the line.
        test.line.clear();

        (c.on ? panel->microphoneOn() : panel->microphoneOff()).push();

        EXPECT_EQ(test.line.commands, c.sent);
        // Both buttons are checked because choosing one must clear the other.
        EXPECT_EQ(panel->microphoneOn().value(), c.on);
        EXPECT_EQ(panel->microphoneOff().value(), !c.on);
        EXPECT_EQ(storedMicrophone(), c.stored);
        EXPECT_TRUE(test.dialogs.messages().isEmpty());
    }
}

TEST_F(MicrophoneTest, TheNextStartSendsTheStoredChoiceFirstAndLeavesTheColumnAsItWas) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "On" : "Off");
        startWithNewSettingsFile();
        panel->microphoneOn().push();
        if (!on)
            panel->microphoneOff().push();
        test.line.clear();

        // start() keeps the settings file, so this start reads the Video row that the pushes
        // wrote.
        start();

        EXPECT_EQ(test.line.commands.value(0), QByteArray(on ? "M1" : "M2"));
        // Exactly one M command: the stored choice goes out once, not once more later in the
        // start.
        EXPECT_EQ(commandsOf(test.line.commands, 'M').size(), 1);
        EXPECT_EQ(panel->microphoneOn().value(), on);
        EXPECT_EQ(storedMicrophone(), on ? "1" : "0");
    }
}

} // namespace
