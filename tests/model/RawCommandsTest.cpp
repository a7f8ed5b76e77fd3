/*
 * Checks that sendRaw puts the operator's text on the line exactly as typed, trailing space
 * included, and sends nothing for empty text. It must also leave the Video row and the microphone
 * buttons as they were.
 */
#include "ModelFixture.h"
#include "Printing.h"
#include "model/ChoiceControl.h"

namespace {

using RawCommandsTest = ModelFixture;

// What the operator types in the manual command window goes out exactly as typed.
TEST_F(RawCommandsTest, ARawCommandIsSentExactlyAsGivenAndNothingIsStored) {
    struct Case {
        const char* what;
        QString text;
        QList<QByteArray> expected;
    };
    const QList<Case> cases = {
        {"a video command", "V1555", {"V1555"}},
        {"a trailing space is sent", "M1 ", {"M1 "}},
        {"an empty text sends nothing", "", {}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test.line.clear();
        // The Video row is read before each case, so each case is compared with the row just
        // before it.
        const auto videoRow = rows("Video");

        panel->sendRaw(c.text);

        EXPECT_EQ(test.line.commands, c.expected);
        EXPECT_EQ(rows("Video"), videoRow);
        EXPECT_TRUE(panel->microphoneOff().value());
    }
}

} // namespace
