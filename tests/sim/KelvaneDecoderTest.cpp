#include "KelvaneDecoder.h"

#include "KelvaneDevice.h"

#include <QList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
using Kind = KelvaneCommand::Kind;
using Cut = std::pair<Kind, QByteArray>;

// Byte strings with embedded zero bytes keep their full length.
template <std::size_t N> QByteArray raw(const char (&text)[N]) {
    // N counts the literal's terminating zero, so N - 1 is the length of the written bytes.
    return QByteArray(text, N - 1);
}

// Keeps only kind and bytes, so a whole decode compares against a Cut list with one EXPECT_EQ.
std::vector<Cut> cuts(const QList<KelvaneCommand>& commands) {
    std::vector<Cut> result;
    for (const KelvaneCommand& command : commands)
        result.emplace_back(command.kind, command.bytes);
    // Order is kept, so the check also proves the commands come out in stream order.
    return result;
}

// What the panel sends from its first start: the microphone off, the display routing while the
// fields are being filled, the scaler, the source, the audio routing built up field by field,
// the port zones while the operator sets them, and the routing once more.
const std::vector<Cut> kFirstStartStream{
    {Kind::Microphone, "M2"},
    {Kind::Video, "V1555"},
    {Kind::Video, "V1555"},
    {Kind::Video, "V1555"},
    {Kind::Resolution, "R1"},
    {Kind::AvSource, "A1"},
    {Kind::Video, "V1555"},
    {Kind::Video, "V1555"},
    {Kind::Audio, "O1"},
    {Kind::Audio, "O14"},
    {Kind::Audio, "O144"},
    {Kind::Audio, "O1444"},
    {Kind::PortZones, raw("P\x00")},
    {Kind::AvSource, "A2"},
    {Kind::Video, "V3255"},
    {Kind::Audio, "O3434"},
    {Kind::PortZones, raw("P5")},
    {Kind::Microphone, "M1"},
    {Kind::PortZones, raw("P\xF0")},
};

// Concatenates with nothing between commands, so the decoder has to find every boundary from the
// bytes alone.
QByteArray joined(const std::vector<Cut>& commands) {
    QByteArray stream;
    for (const auto& [kind, bytes] : commands)
        stream += bytes;
    return stream;
}
} // namespace

// Chunk 1 splits every command across feed calls, for example "P" and "\xF0" in separate feeds, so
// the decoder must hold a partial command from one call to the next. The last chunk size feeds the
// whole stream at once.
TEST(KelvaneDecoderTest, FirstStartStreamCutsTheSameWhateverTheChunks) {
    const QByteArray stream = joined(kFirstStartStream);
    for (const qsizetype chunk :
         {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), stream.size()}) {
        SCOPED_TRACE(chunk);
        KelvaneDecoder decoder;
        QList<KelvaneCommand> commands;
        // mid() returns a shorter last piece when the stream size is not a multiple of the chunk,
        // so no byte is lost.
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            commands += decoder.feed(stream.mid(at, chunk));
        // The stream ends with P\xF0, which is complete after its two bytes, so nothing may wait
        // for finish().
        EXPECT_FALSE(decoder.hasPending());
        commands += decoder.finish();
        EXPECT_EQ(cuts(commands), kFirstStartStream);
    }
}

// Later commands overwrite earlier ones. Monitor 3 and projector 2 come from V3255, and the audio
// 3 4 3 4 comes from O3434. The mask is from the last P\xF0, not from P\x00 or P5.
TEST(KelvaneDecoderTest, FirstStartStreamLeavesTheDeviceInItsFinalState) {
    KelvaneDecoder decoder;
    KelvaneDevice device;
    device.applyAll(decoder.feed(joined(kFirstStartStream)));
    device.applyAll(decoder.finish());

    // Not "Display": Qt's X11 interface declares Xlib's Display at global scope.
    using Screen = KelvaneDevice::Display;
    using Output = KelvaneDevice::AudioOutput;
    EXPECT_EQ(device.display(Screen::Monitor), '3');
    EXPECT_EQ(device.display(Screen::Projector), '2');
    EXPECT_EQ(device.display(Screen::ZoneA), '5');
    EXPECT_EQ(device.display(Screen::ZoneB), '5');
    EXPECT_EQ(device.audio(Output::Amp), '3');
    EXPECT_EQ(device.audio(Output::Pc), '4');
    EXPECT_EQ(device.audio(Output::ZoneA), '3');
    EXPECT_EQ(device.audio(Output::ZoneB), '4');
    EXPECT_EQ(device.avSource(), '2');
    EXPECT_EQ(device.microphone(), '1');
    EXPECT_EQ(device.resolution(), '1');
    EXPECT_EQ(device.portMask(), std::optional<quint8>(0xF0));
    // Every command is counted, repeats included, so the count is the 19 entries of the stream.
    EXPECT_EQ(device.commandCount(), int(kFirstStartStream.size()));
    EXPECT_EQ(device.malformedCount(), 0);
    EXPECT_EQ(device.unknownByteCount(), 0);
}

// Bit n-1 of the mask puts port Pn in zone B. For example, 0x35 has bits 0, 2, 4 and 5 set, so B
// holds P1 P3 P5 P6. A mask byte that is a family letter, such as 0x56 'V', or a digit, such as
// 0x35 '5', still belongs to P.
TEST(KelvaneDecoderTest, ByteAfterPIsAlwaysTheMask) {
    struct Case {
        quint8 mask;
        QString line;
    };
    const std::vector<Case> cases{
        {0x00, "P\\x00  port zones: A: P1 P2 P3 P4 P5 P6 P7 P8   B: none   (mask 0)"},
        {0x01, "P\\x01  port zones: A: P2 P3 P4 P5 P6 P7 P8   B: P1   (mask 1)"},
        {0x35, "P5     port zones: A: P2 P4 P7 P8   B: P1 P3 P5 P6   (mask 53)"},
        {0x56, "PV     port zones: A: P1 P4 P6 P8   B: P2 P3 P5 P7   (mask 86)"},
        {0x80, "P\\x80  port zones: A: P1 P2 P3 P4 P5 P6 P7   B: P8   (mask 128)"},
        {0xF0, "P\\xF0  port zones: A: P1 P2 P3 P4   B: P5 P6 P7 P8   (mask 240)"},
        {0xFF, "P\\xFF  port zones: A: none   B: P1 P2 P3 P4 P5 P6 P7 P8   (mask 255)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mask));
        // char(0) is appended as a real byte, so the 0x00 case builds a two-byte command.
        const QByteArray command = QByteArray("P") + char(c.mask);
        const std::vector<Cut> expected{{Kind::PortZones, command}, {Kind::Microphone, "M1"}};

        // The mask arriving on its own, after a pause, is still the mask.
        KelvaneDecoder decoder;
        EXPECT_TRUE(decoder.feed("P").isEmpty());
        // A quiet line ends only V and O, so the lone P stays pending until its mask byte arrives.
        EXPECT_TRUE(decoder.completeRouting().isEmpty());
        const QList<KelvaneCommand> commands = decoder.feed(command.mid(1) + "M1");
        EXPECT_EQ(cuts(commands), expected);

        KelvaneDevice device;
        // The mask byte is shown readably in the line: printable bytes as themselves, the others
        // as \xNN.
        EXPECT_EQ(device.apply(commands.first()), c.line);
        EXPECT_EQ(device.portMask(), std::optional<quint8>(c.mask));
    }
}

// Each case is a sequence of feed, quiet (completeRouting) and finish steps, followed by the
// commands collected and whether anything is still pending.
TEST(KelvaneDecoderTest, ShortRoutingEndsAtTheNextByteOrAtTheEnd) {
    struct Step {
        enum { Feed, Quiet, Finish } what;
        QByteArray bytes;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Cut> expected;
        // Expected from hasPending() after the last step. It is true where an unfinished command
        // such as V15 or P is still held.
        bool pendingAfter;
    };
    const std::vector<Case> cases{
        {"next letter ends V",
         {{Step::Feed, "V155A2"}},
         {{Kind::Video, "V155"}, {Kind::AvSource, "A2"}},
         false},
        {"next O ends O",
         {{Step::Feed, "O1O14O144"}, {Step::Finish, {}}},
         {{Kind::Audio, "O1"}, {Kind::Audio, "O14"}, {Kind::Audio, "O144"}},
         false},
        {"finish ends V", {{Step::Feed, "V55"}, {Step::Finish, {}}}, {{Kind::Video, "V55"}}, false},
        {"short V waits", {{Step::Feed, "V15"}}, {}, true},
        {"fifth digit is no part of V",
         {{Step::Feed, "V15555"}},
         {{Kind::Video, "V1555"}, {Kind::UnknownByte, "5"}},
         false},
        {"V without digits",
         {{Step::Feed, "VM1"}},
         {{Kind::Video, "V"}, {Kind::Microphone, "M1"}},
         false},
        {"quiet line ends O",
         {{Step::Feed, "O1"}, {Step::Quiet, {}}},
         {{Kind::Audio, "O1"}},
         false},
        {"digit after a quiet end starts nothing",
         {{Step::Feed, "V1"}, {Step::Quiet, {}}, {Step::Feed, "5"}},
         {{Kind::Video, "V1"}, {Kind::UnknownByte, "5"}},
         false},
        {"quiet line does not end P",
         {{Step::Feed, "V1P"}, {Step::Quiet, {}}},
         {{Kind::Video, "V1"}},
         true},
        {"quiet line does not end A",
         {{Step::Feed, "A"}, {Step::Quiet, {}}, {Step::Feed, "3"}},
         {{Kind::AvSource, "A3"}},
         false},
        {"finish cuts A short",
         {{Step::Feed, "A"}, {Step::Finish, {}}},
         {{Kind::Malformed, "A"}},
         false},
        {"finish cuts I short",
         {{Step::Feed, "I12"}, {Step::Finish, {}}},
         {{Kind::Malformed, "I12"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelvaneDecoder decoder;
        QList<KelvaneCommand> commands;
        for (const Step& step : c.steps) {
            // The steps run in the order listed, because a quiet line between two feeds decides
            // whether a later digit continues V or O or stands alone.
            switch (step.what) {
            case Step::Feed:
                commands += decoder.feed(step.bytes);
                break;
            case Step::Quiet:
                commands += decoder.completeRouting();
                break;
            case Step::Finish:
                commands += decoder.finish();
                break;
            }
        }
        EXPECT_EQ(cuts(commands), c.expected);
        EXPECT_EQ(decoder.hasPending(), c.pendingAfter);
    }
}

TEST(KelvaneDecoderTest, StrayAndMalformedBytesDoNotLoseTheCommandsAround) {
    struct Case {
        QByteArray input;
        std::vector<Cut> expected;
    };
    const std::vector<Case> cases{
        {"\r\nxV1555",
         {{Kind::UnknownByte, "\r"},
          {Kind::UnknownByte, "\n"},
          {Kind::UnknownByte, "x"},
          {Kind::Video, "V1555"}}},
        {raw("\x00M1\xFF"),
         {{Kind::UnknownByte, raw("\x00")}, {Kind::Microphone, "M1"}, {Kind::UnknownByte, "\xFF"}}},
        {"A9M1", {{Kind::Malformed, "A9"}, {Kind::Microphone, "M1"}}},
        {raw("A\x00M1"), {{Kind::Malformed, raw("A\x00")}, {Kind::Microphone, "M1"}}},
        {"MxV1555", {{Kind::Malformed, "Mx"}, {Kind::Video, "V1555"}}},
        {"M3m1", {{Kind::Malformed, "M3"}, {Kind::UnknownByte, "m"}, {Kind::UnknownByte, "1"}}},
        {"R5R4", {{Kind::Malformed, "R5"}, {Kind::Resolution, "R4"}}},
        // The field byte is taken even when it is a family letter.
        {"AV1555",
         {{Kind::Malformed, "AV"},
          {Kind::UnknownByte, "1"},
          {Kind::UnknownByte, "5"},
          {Kind::UnknownByte, "5"},
          {Kind::UnknownByte, "5"}}},
        {"I3281", {{Kind::Malformed, "I328"}, {Kind::UnknownByte, "1"}}},
        {"I158A1", {{Kind::Malformed, "I158"}, {Kind::AvSource, "A1"}}},
        {"I12aM2", {{Kind::Malformed, "I12a"}, {Kind::Microphone, "M2"}}},
        {"I12DI10CI24A",
         {{Kind::Malformed, "I12D"}, {Kind::InfraRed, "I10C"}, {Kind::InfraRed, "I24A"}}},
        // Codes the device does not know still make a routing command.
        {"V4444O9M1", {{Kind::Video, "V4444"}, {Kind::Audio, "O9"}, {Kind::Microphone, "M1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        KelvaneDecoder decoder;
        // finish() is needed for inputs such as I158A1, where nothing may follow the last command.
        QList<KelvaneCommand> commands = decoder.feed(c.input);
        commands += decoder.finish();
        EXPECT_EQ(cuts(commands), c.expected);
    }
}
