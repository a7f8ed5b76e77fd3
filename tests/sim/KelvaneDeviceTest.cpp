/*
 * Tests how the device turns decoded commands into one readable line each and into a sixteen-row
 * state table. The tests run byte strings through a fresh decoder and then into the device. They
 * check routing codes, malformed field bytes, infrared learn and play for each source and key, and
 * how raw bytes are escaped for display.
 */
#include "KelvaneDevice.h"

#include "KelvaneDecoder.h"
#include "KelvaneText.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// N includes the literal's terminating zero, so N - 1 keeps embedded zero bytes such as "R\x00" in
// the array.
template <std::size_t N> QByteArray raw(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// finish() flushes commands that have no end byte, such as a trailing "V" or the cut-short "I1",
// so they also get a line.
QStringList linesFor(KelvaneDevice& device, const QByteArray& stream) {
    KelvaneDecoder decoder;
    QStringList lines = device.applyAll(decoder.feed(stream));
    lines += device.applyAll(decoder.finish());
    return lines;
}

// Row 13 is IR learned and row 14 is the command count; the tests below read these indexes.
const QStringList kInitialTable{
    "Kelvane device state",   "  Monitor      unknown", "  Projector    unknown",
    "  Zone A video unknown", "  Zone B video unknown", "  A/V source   unknown",
    "  AMP audio    unknown", "  PC audio     unknown", "  Zone A audio unknown",
    "  Zone B audio unknown", "  Microphone   unknown", "  Resolution   unknown",
    "  Port zones   unknown", "  IR learned   -",       "  Commands     0 (0 malformed)",
    "  Unknown      0 bytes",
};
} // namespace

// Each line starts with the readable bytes, padded to seven columns, and then the meaning. A
// routing command stops at its first unknown code, as V4 does, and reports the remaining displays
// or outputs as unchanged.
TEST(KelvaneDeviceTest, EachCommandGetsItsReadableLine) {
    struct Case {
        QByteArray input;
        QString line;
    };
    const std::vector<Case> cases{
        {"V1555", "V1555  video: monitor PC1 VGA, projector dark, Zone A dark, Zone B dark"},
        {"V2351",
         "V2351  video: monitor PC2 VGA, projector A/V input, Zone A dark, Zone B PC1 VGA"},
        {"V4", "V4     video: monitor unknown code '4'; projector, Zone A, Zone B unchanged"},
        {"V", "V      video: nothing given, nothing changed"},
        {"O1234", "O1234  audio: AMP PC1, PC output PC2, Zone A A/V, Zone B mute"},
        {"O14", "O14    audio: AMP PC1, PC output mute; Zone A, Zone B unchanged"},
        {"O0", "O0     audio: AMP unknown code '0'; PC output, Zone A, Zone B unchanged"},
        {"A3", "A3     A/V source 3"},
        {"M1", "M1     microphone on"},
        {"M2", "M2     microphone off"},
        {"R1", "R1     scaler resolution 800 x 600"},
        {"R2", "R2     scaler resolution 1024 x 768"},
        {"R3", "R3     scaler resolution 1280 x 1024"},
        {"R4", "R4     scaler resolution 1440 x 900"},
        {"A9", "A9     malformed A/V source command: '9' is not a source 1-4"},
        {"Mx", "Mx     malformed microphone command: 'x' is not 1 (on) or 2 (off)"},
        {raw("R\x00"), "R\\x00  malformed resolution command: '\\x00' is not a resolution 1-4"},
        {"I318", "I318   malformed IR command: '3' is not 1 (play) or 2 (learn)"},
        {"I158", "I158   malformed IR command: '5' is not a source 0-4"},
        {"I12D", "I12D   malformed IR command: 'D' is not a key 1-9 or A-C"},
        {"I1", "I1     malformed IR command: cut short by the end of the stream"},
        {"\r", "\\x0D   unknown byte"},
        {" ", "\\x20   unknown byte"},
        {"\\", "\\\\     unknown byte"},
        {"\xE9", "\\xE9   unknown byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        KelvaneDevice device;
        EXPECT_EQ(linesFor(device, c.input), QStringList{c.line});
    }
}

// A learned code belongs to one source and one key. So I228 makes I128 send a code, while I138,
// which has the same key 8 on source 3, still has nothing learned. Source '0' is shown as "no
// source", and the key is one hex-like digit, where C is 12.
TEST(KelvaneDeviceTest, LearnedKeysPlayPerSource) {
    KelvaneDevice device;
    const QStringList lines = linesFor(device, "I128I228I128I138I10CI20CI10CI223");
    const QStringList expected{
        "I128   IR play: source 2, key 8 Play: not learned, nothing sent",
        "I228   IR learn: source 2, key 8 Play: learned",
        "I128   IR play: source 2, key 8 Play: learned code sent",
        "I138   IR play: source 3, key 8 Play: not learned, nothing sent",
        "I10C   IR play: no source, key 12 Next: not learned, nothing sent",
        "I20C   IR learn: no source, key 12 Next: learned",
        "I10C   IR play: no source, key 12 Next: learned code sent",
        "I223   IR learn: source 2, key 3 Down: learned",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(device.isLearned('2', '8'));
    EXPECT_FALSE(device.isLearned('3', '8'));
    EXPECT_EQ(device.stateTable().at(13), "  IR learned   no source: Next; source 2: Down Play");
}

TEST(KelvaneDeviceTest, StateTableBeforeAnyCommand) {
    EXPECT_EQ(KelvaneDevice().stateTable(), kInitialTable);
}

// The stream mixes valid commands with the malformed M7 and the unknown bytes x and \x01. A/V
// routings show the current A/V source, and mask 15 puts P1 to P4 in zone B.
TEST(KelvaneDeviceTest, StateTableShowsTheWholeDevice) {
    KelvaneDevice device;
    linesFor(device, raw("A2V3155O3142M2R3P\x0FI227xM7\x01"));
    const QStringList expected{
        "Kelvane device state",
        "  Monitor      A/V input (source 2)",
        "  Projector    PC1 VGA",
        "  Zone A video dark",
        "  Zone B video dark",
        "  A/V source   2",
        "  AMP audio    A/V (source 2)",
        "  PC audio     PC1",
        "  Zone A audio mute",
        "  Zone B audio PC2",
        "  Microphone   off",
        "  Resolution   1280 x 1024",
        "  Port zones   A: P5 P6 P7 P8   B: P1 P2 P3 P4   (mask 15)",
        "  IR learned   source 2: Reverse",
        "  Commands     7 (1 malformed)",
        "  Unknown      2 bytes",
    };
    EXPECT_EQ(device.stateTable(), expected);
}

// An unknown code is kept and shown with its character. V4 stops at the monitor, so the projector
// row stays unknown.
TEST(KelvaneDeviceTest, UnknownCodesStayVisibleInTheTable) {
    KelvaneDevice device;
    linesFor(device, "V4O9");
    const QStringList table = device.stateTable();
    EXPECT_EQ(table.at(1), "  Monitor      unknown code '4'");
    EXPECT_EQ(table.at(2), "  Projector    unknown");
    EXPECT_EQ(table.at(6), "  AMP audio    unknown code '9'");
    EXPECT_EQ(table.at(14), "  Commands     2 (0 malformed)");
}

// Printable bytes are shown as themselves. A backslash is doubled so it reads apart from escapes,
// and space, control bytes and 0x7F and above become \xNN in upper-case hex.
TEST(KelvaneTextTest, BytesAreShownReadably) {
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"V1555", "V1555"}, {"P\xF0", "P\\xF0"}, {raw("\x00\x1F\x7F\x80"), "\\x00\\x1F\\x7F\\x80"},
        {" ~!", "\\x20~!"}, {"a\\b", "a\\\\b"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(KelvaneText::readableBytes(bytes), text) << bytes.toHex().toStdString();
}
