/*
 * Tests RemoteMessage::read, which turns a page's text into a std::variant holding a Press, a
 * Choose, a Recall or an Error. describe flattens each kind into one string, so a parameterised
 * table of texts and expected strings covers both the readings and every refusal. A separate test
 * checks the size limit at kMaxSize.
 */
#include "remote/RemoteMessage.h"

#include <gtest/gtest.h>

namespace {

// What a reading comes to, written as a test compares it.
QString describe(const RemoteMessage::Reading& reading) {
    // One overload for each alternative; std::visit calls the one matching the alternative held,
    // and a kind with no overload here would not compile.
    struct {
        QString operator()(const RemoteMessage::Press& press) const {
            return QStringLiteral("press ") + press.control;
        }
        QString operator()(const RemoteMessage::Choose& choose) const {
            return QStringLiteral("choose %1 %2").arg(choose.control).arg(choose.row);
        }
        QString operator()(const RemoteMessage::Recall& recall) const {
            return QStringLiteral("recall %1").arg(recall.scene);
        }
        QString operator()(const RemoteMessage::Error& error) const {
            return QStringLiteral("error: ") + error.text;
        }
    } visitor;
    return std::visit(visitor, reading);
}

// One row of the table: the text as a page sends it, and the string describe must give for it.
struct Case {
    const char* text;
    const char* reading;
};

class RemoteMessageReading : public ::testing::TestWithParam<Case> {};

// Key order and whitespace around the JSON do not matter, keys match case-sensitively, and any key
// beyond a form's own is refused.
TEST_P(RemoteMessageReading, ReadsExactlyTheThreeForms) {
    EXPECT_EQ(describe(RemoteMessage::read(GetParam().text)).toStdString(), GetParam().reading);
}

// Rows accept only numbers 0 to 3 with no fraction (2.0 reads as 2), and recall ids accept whole
// numbers from 0 up to 9007199254740991 (2^53 - 1), the largest whole number a double holds
// exactly; 1e300 is refused. With both press and recall present, the press error is the one given.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteMessageReading,
    ::testing::Values(
        Case{R"({"press": "ZoneAPC1VGA"})", "press ZoneAPC1VGA"},
        Case{R"( { "press" : "AmpAudio.PC1" } )", "press AmpAudio.PC1"},
        Case{R"({"choose": "Scaler", "row": 3})", "choose Scaler 3"},
        Case{R"({"row": 0, "choose": "Scaler"})", "choose Scaler 0"},
        Case{R"({"choose": "Scaler", "row": 2.0})", "choose Scaler 2"},
        Case{R"({"recall": 17})", "recall 17"},
        Case{R"({"recall": 9007199254740991})", "recall 9007199254740991"},
        Case{"", "error: The message is not JSON."},
        Case{R"({"press": "Split")", "error: The message is not JSON."},
        Case{R"({"press": "Split"} x)", "error: The message is not JSON."},
        Case{R"(["press", "Split"])", "error: The message is not a JSON object."},
        Case{R"({})", "error: The message is not a press, a choice or a recall."},
        Case{R"({"click": "Split"})", "error: The message is not a press, a choice or a recall."},
        Case{R"({"Press": "Split"})", "error: The message is not a press, a choice or a recall."},
        Case{R"({"press": "Split", "row": 1})",
             "error: A press names its control and nothing else."},
        Case{R"({"press": "Split", "recall": 1})",
             "error: A press names its control and nothing else."},
        Case{R"({"press": 3})", "error: A press names its control as text."},
        Case{R"({"press": ""})", "error: A press names its control as text."},
        Case{R"({"press": ["Split"]})", "error: A press names its control as text."},
        Case{R"({"press": null})", "error: A press names its control as text."},
        Case{R"({"choose": "Scaler"})",
             "error: A choice names its control and its row and nothing else."},
        Case{R"({"choose": "Scaler", "row": 1, "extra": true})",
             "error: A choice names its control and its row and nothing else."},
        Case{R"({"choose": 1, "row": 1})", "error: A choice names its control as text."},
        Case{R"({"choose": "Scaler", "row": 4})",
             "error: A choice's row is a whole number from 0 to 3."},
        Case{R"({"choose": "Scaler", "row": -1})",
             "error: A choice's row is a whole number from 0 to 3."},
        Case{R"({"choose": "Scaler", "row": 1.5})",
             "error: A choice's row is a whole number from 0 to 3."},
        Case{R"({"choose": "Scaler", "row": "1"})",
             "error: A choice's row is a whole number from 0 to 3."},
        Case{R"({"choose": "Scaler", "row": true})",
             "error: A choice's row is a whole number from 0 to 3."},
        Case{R"({"recall": 1, "press": "Split"})",
             "error: A press names its control and nothing else."},
        Case{R"({"recall": "1"})", "error: A recall names its scene by its id, a whole number."},
        Case{R"({"recall": -2})", "error: A recall names its scene by its id, a whole number."},
        Case{R"({"recall": 0.5})", "error: A recall names its scene by its id, a whole number."},
        Case{R"({"recall": 1e300})",
             "error: A recall names its scene by its id, a whole number."}));

// kMaxSize is the longest text read; one byte more is refused.
TEST(RemoteMessageSize, RefusesTextsPastFourKiB) {
    // Padding inside the JSON: the text would read as a press if its size were allowed.
    QByteArray text = R"({"press": "Split"})";
    // Spaces go in after the opening brace, so the text grows to exactly kMaxSize and is still the
    // same JSON.
    text.insert(1, QByteArray(RemoteMessage::kMaxSize - text.size(), ' '));
    ASSERT_EQ(text.size(), RemoteMessage::kMaxSize);
    // At exactly kMaxSize the text still reads, so the limit is inclusive.
    EXPECT_EQ(describe(RemoteMessage::read(text)), QStringLiteral("press Split"));
    // One more space: the same JSON, now refused for its size alone.
    text.insert(1, ' ');
    EXPECT_EQ(describe(RemoteMessage::read(text)),
              QStringLiteral("error: The message is longer than 4 KiB."));
}

} // namespace
