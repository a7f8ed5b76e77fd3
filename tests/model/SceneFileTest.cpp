/*
 * Tests reading and writing the scenes file, a JSON document of named scenes with an optional
 * device state and an optional serial port. A reading is a variant that holds either the content
 * or the first Problem found, and a Problem carries a line, a dotted field path and a text. The
 * tests compare whole Problems, write contents and read them back, and check the size limit on
 * files read from disk.
 */
#include "model/SceneFile.h"

#include "Printing.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace SceneFile {
// Google Test finds PrintTo in Problem's own namespace by argument-dependent lookup, so a failed
// comparison prints the line, field and text rather than raw bytes.
void PrintTo(const Problem& problem, std::ostream* os) {
    *os << '{' << problem.line << ", \"" << problem.field.toStdString() << "\", \""
        << problem.text.toStdString() << "\"}";
}
} // namespace SceneFile

namespace {

using SceneFile::Problem;

// A file as an operator might write it by hand: one line per field, the second scene's audio
// spread over three lines.
const QByteArray kGoodFile = R"({
  "format": "tavrel-scenes",
  "version": 1,
  "scenes": [
    {
      "name": "Service",
      "split": false,
      "displays": {"zoneA": "1", "zoneB": "5", "monitor": "1", "projector": "2"},
      "avSource": "A1",
      "scaler": 1,
      "audio": {"matrix": true, "amp": "1", "pc": "2", "zoneA": "4", "zoneB": "4"},
      "microphone": true,
      "portZones": ["A", "A", "A", "A", "B", "B", "B", "B"]
    },
    {
      "name": "Concert",
      "split": true,
      "displays": {"zoneA": "2", "zoneB": "3", "monitor": "5", "projector": "3"},
      "avSource": "A4",
      "scaler": 3,
      "audio": {
        "matrix": false, "amp": "3", "pc": "4", "zoneA": "1", "zoneB": "2"
      },
      "microphone": false,
      "portZones": ["B", "A", "B", "A", "B", "A", "B", "A"]
    }
  ],
  "deviceState": {
    "split": true,
    "displays": {"zoneA": "3", "zoneB": "1", "monitor": "2", "projector": "5"},
    "avSource": "A2", "scaler": 0,
    "audio": {"matrix": true, "amp": "2", "pc": "1", "zoneA": "3", "zoneB": "1"},
    "microphone": true, "portZones": ["A", "B", "B", "B", "B", "B", "B", "A"]
  },
  "serialPort": {"index": 2, "location": "/dev/ttyUSB1"}
})";

SceneState state(RoutingRow routing, int scaler, bool microphone, AudioRow audio,
                 std::array<bool, 8> inZoneA) {
    // The arguments follow SceneState's member order, and {inZoneA} builds the last member from
    // the eight flags, true for Zone A.
    return {std::move(routing), scaler, microphone, std::move(audio), {inZoneA}};
}

// What kGoodFile holds. RoutingRow is monitor, projector, zone A, zone B, A/V source, split.
SceneFileContent goodContent() {
    SceneFileContent content;
    // Worked example: Service's displays zoneA 1, zoneB 5, monitor 1, projector 2 become
    // RoutingRow {"1", "2", "1", "5"} in its own order. Its zones A, A, A, A, B, B, B, B become
    // four trues and four falses.
    content.scenes = {
        {QStringLiteral("Service"),
         state({"1", "2", "1", "5", "A1", false}, 1, true, {true, "1", "2", "4", "4"},
               {true, true, true, true, false, false, false, false})},
        {QStringLiteral("Concert"),
         state({"5", "3", "2", "3", "A4", true}, 3, false, {false, "3", "4", "1", "2"},
               {false, true, false, true, false, true, false, true})},
    };
    // The device state's zones A, B, B, B, B, B, B, A become true, six falses, then true.
    content.deviceState =
        state({"2", "5", "3", "1", "A2", true}, 0, true, {true, "2", "1", "3", "1"},
              {true, false, false, false, false, false, false, true});
    content.serialPort = SceneFileContent::SerialPort{2, QStringLiteral("/dev/ttyUSB1")};
    return content;
}

// A file of this many one-line scenes, the first on line 5.
QByteArray fileOfScenes(int count) {
    QByteArray file = "{\n  \"format\": \"tavrel-scenes\",\n  \"version\": 1,\n  \"scenes\": [\n";
    for (int i = 0; i < count; ++i) {
        // Each scene takes one line, with a comma after every scene but the last, so the file
        // stays valid JSON at any count.
        file += QStringLiteral(
                    "    {\"name\": \"Scene %1\", \"split\": false, \"displays\": {\"zoneA\": "
                    "\"1\", \"zoneB\": \"1\", \"monitor\": \"1\", \"projector\": \"1\"}, "
                    "\"avSource\": \"A1\", \"scaler\": 0, \"audio\": {\"matrix\": false, "
                    "\"amp\": \"1\", \"pc\": \"1\", \"zoneA\": \"1\", \"zoneB\": \"1\"}, "
                    "\"microphone\": false, \"portZones\": [\"A\", \"A\", \"A\", \"A\", \"A\", "
                    "\"A\", \"A\", \"A\"]}%2\n")
                    .arg(i + 1)
                    .arg(i + 1 < count ? "," : "")
                    .toUtf8();
    }
    return file + "  ]\n}\n";
}

TEST(SceneFileTest, AFileWrittenByHandReadsAsItsScenesDeviceStateAndSerialPort) {
    // On failure the Problem's message is printed, so a failing read shows its first problem.
    const SceneFile::Reading reading = SceneFile::read(kGoodFile);

    ASSERT_TRUE(std::holds_alternative<SceneFileContent>(reading))
        << std::get<Problem>(reading).message().toStdString();
    EXPECT_EQ(std::get<SceneFileContent>(reading), goodContent());
}

TEST(SceneFileTest, WhatIsWrittenReadsBackTheSameWithAndWithoutTheOptionalParts) {
    SceneFileContent full = goodContent();
    // The added name has quotes and non-ASCII characters, so writing must escape them and reading
    // must give back the same text.
    full.scenes.append(
        {QStringLiteral("Lecture \"B\" – ünïcode"),
         state({"3", "1", "5", "2", "A3", false}, 2, false, {false, "4", "3", "2", "3"},
               {false, false, true, true, true, true, false, false})});
    // A port with an empty location must also survive the round trip.
    full.serialPort = SceneFileContent::SerialPort{0, QString()};
    SceneFileContent scenesOnly = full;
    scenesOnly.deviceState.reset();
    scenesOnly.serialPort.reset();
    // A default content, with no scenes and neither optional part, is the third case.
    const SceneFileContent nothing;

    for (const SceneFileContent& content : {full, scenesOnly, nothing}) {
        const QByteArray written = SceneFile::write(content);
        SCOPED_TRACE(written.toStdString());
        // Each optional part appears in the written text only when the content holds it.
        EXPECT_EQ(written.contains("deviceState"), content.deviceState.has_value());
        EXPECT_EQ(written.contains("serialPort"), content.serialPort.has_value());
        const SceneFile::Reading reading = SceneFile::read(written);
        ASSERT_TRUE(std::holds_alternative<SceneFileContent>(reading))
            << std::get<Problem>(reading).message().toStdString();
        EXPECT_EQ(std::get<SceneFileContent>(reading), content);
    }
}

TEST(SceneFileTest, ABadFileIsRefusedWithItsFirstProblemByLineAndField) {
    struct Case {
        // Each `from` text must occur exactly once in kGoodFile, which the loop asserts before
        // replacing it, so each case changes a single place.
        const char* from; // replaced once in kGoodFile; null to read `to` as the whole file
        QByteArray to;
        Problem expected;
    };
    const QString scaler = QStringLiteral("scenes[0].scaler");
    const Case cases[] = {
        // Not JSON: the parser's own words.
        {nullptr,
         R"({"format": "tavrel-scenes", "version": 1,})",
         {1, "", "Object is missing after a comma."}},
        {R"("A1",)", R"("A1")", {10, "", "Unterminated object."}},
        // Not a scenes file.
        {nullptr, "[]", {1, "", "A scenes file is one object in braces."}},
        {R"("tavrel-scenes")", R"("tavrel-scene")", {2, "format", "Must be \"tavrel-scenes\"."}},
        {R"("version": 1)",
         R"("version": 2)",
         {3, "version", "Version 2 is not known; this panel reads version 1."}},
        // Wrong JSON types.
        {R"("scaler": 1)", R"("scaler": "1")", {10, scaler, "Must be a whole number."}},
        {R"("scaler": 1)", R"("scaler": 1.5)", {10, scaler, "Must be a whole number."}},
        {R"("Concert",
      "split": true)",
         R"("Concert",
      "split": "yes")",
         {17, "scenes[1].split", "Must be true or false."}},
        {R"("monitor": "5")",
         R"("monitor": 5)",
         {18, "scenes[1].displays.monitor", "Must be text in quotes."}},
        {R"("B", "A", "B", "A", "B", "A", "B", "A"])",
         R"("B", "A", "B", "A", "B", "A", "B"])",
         {25, "scenes[1].portZones", "Must list the zones of all 8 ports."}},
        {R"(["A", "A", "A", "A",)",
         R"(["A", "A", "A", "X",)",
         {13, "scenes[0].portZones[3]", "Must be \"A\" or \"B\"."}},
        {R"({"zoneA": "1", "zoneB": "5", "monitor": "1", "projector": "2"})",
         R"(["1", "5", "1", "2"])",
         {8, "scenes[0].displays", "Must be an object in braces."}},
        // Values outside their sets.
        {R"("zoneA": "1", "zoneB": "5")",
         R"("zoneA": "7", "zoneB": "5")",
         {8, "scenes[0].displays.zoneA", "\"7\" is not a display code (1, 2, 3 or 5)."}},
        {R"("amp": "3")",
         R"("amp": "7")",
         {22, "scenes[1].audio.amp", "\"7\" is not an audio code (1 to 4)."}},
        {R"("avSource": "A2")",
         R"("avSource": "A5")",
         {31, "deviceState.avSource", "\"A5\" is not an A/V source (A1 to A4)."}},
        {R"("scaler": 3)",
         R"("scaler": 4)",
         {20, "scenes[1].scaler", "4 is not a scaler row (0 to 3)."}},
        // Fields the format does not have, or lacks.
        {R"("scaler": 1,)",
         R"("scaler": 1, "colour": "red",)",
         {10, "scenes[0].colour", "Unknown field."}},
        {R"("avSource": "A2",)",
         R"("name": "Now", "avSource": "A2",)",
         {31, "deviceState.name", "Unknown field."}},
        {R"("amp": "3", )", "", {21, "scenes[1].audio.amp", "Missing field."}},
        {R"("name": "Service",)", "", {5, "scenes[0].name", "Missing field."}},
        // Names.
        {R"("Concert")",
         R"("SERVICE")",
         {16, "scenes[1].name", "The name is used by an earlier scene in the file."}},
        {R"("Concert")",
         "\"" + QByteArray(41, 'n') + "\"",
         {16, "scenes[1].name", "A scene name has at most 40 characters."}},
        {R"("Concert")", R"("  ")", {16, "scenes[1].name", "A scene needs a name."}},
        // The serial port.
        {R"("index": 2)",
         R"("index": -1)",
         {35, "serialPort.index", "-1 is not a whole number, 0 or more."}},
        {R"("/dev/ttyUSB1")",
         R"("/dev/tty\u0000USB1")",
         {35, "serialPort.location", "Must be a device path."}},
        {R"("location": "/dev/ttyUSB1")",
         R"("location": 1)",
         {35, "serialPort.location", "Must be text in quotes."}},
        // One scene too many.
        {nullptr, fileOfScenes(33), {37, "scenes[32]", "A scenes file holds at most 32 scenes."}},
    };
    // Thirty-two scenes read without a problem, so the 33-scene case fails only on the count.
    ASSERT_TRUE(std::holds_alternative<SceneFileContent>(SceneFile::read(fileOfScenes(32))));

    for (const Case& c : cases) {
        QByteArray file = c.to;
        if (c.from) {
            file = kGoodFile;
            ASSERT_EQ(file.count(c.from), 1) << c.from;
            file.replace(c.from, c.to);
        }
        // The trace is cut to 400 bytes, which keeps the output short for the large generated
        // files.
        SCOPED_TRACE(file.left(400).toStdString());
        const SceneFile::Reading reading = SceneFile::read(file);

        ASSERT_TRUE(std::holds_alternative<Problem>(reading));
        EXPECT_EQ(std::get<Problem>(reading), c.expected);
    }
}

// A line of 0 leaves out the "Line" part, and an empty field leaves out the field.
TEST(SceneFileTest, TheMessageNamesTheLineAndFieldWhenThereAre) {
    EXPECT_EQ(
        (Problem{12, "scenes[2].audio.amp", "\"7\" is not an audio code (1 to 4)."}.message()),
        "Line 12, scenes[2].audio.amp: \"7\" is not an audio code (1 to 4).");
    EXPECT_EQ((Problem{3, "", "Unterminated object."}.message()), "Line 3: Unterminated object.");
    EXPECT_EQ((Problem{0, "", "The file is too large."}.message()), "The file is too large.");
}

TEST(SceneFileTest, AFileOfTenMegabytesIsRefusedByItsSizeAndAMissingOneByWhy) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString huge = folder.filePath(QStringLiteral("huge.json"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Valid JSON all the way, so only its size can refuse it.
    const QByteArray padding(10 * 1024 * 1024, ' ');
    ASSERT_EQ(file.write(kGoodFile + padding), kGoodFile.size() + padding.size());
    file.close();

    EXPECT_EQ(std::get<Problem>(SceneFile::readFile(huge)),
              (Problem{0, "", "The file is larger than 1 MiB; a scenes file is far smaller."}));
    // A missing file's message carries the system's own reason.
    EXPECT_EQ(std::get<Problem>(SceneFile::readFile(folder.filePath("absent.json"))),
              (Problem{0, "", "The file cannot be read: No such file or directory."}));
}

TEST(SceneFileTest, AFileJustUnderTheLimitIsRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("scenes.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Padding with newlines makes the file exactly kLargestFile bytes long, and the JSON stays
    // valid, so a file at the limit itself must be accepted.
    file.write(kGoodFile + QByteArray(SceneFile::kLargestFile - kGoodFile.size(), '\n'));
    file.close();

    const SceneFile::Reading reading = SceneFile::readFile(path);
    ASSERT_TRUE(std::holds_alternative<SceneFileContent>(reading))
        << std::get<Problem>(reading).message().toStdString();
    EXPECT_EQ(std::get<SceneFileContent>(reading), goodContent());
}

} // namespace
