/*
 * Checks that each command builder of the panel's protocol produces the expected bytes, that the
 * decoder returns them as exactly one command of the right kind, and that the device state after
 * that command alone matches. The compact state string lists the four display codes, the source,
 * the resolution, the microphone, the four audio codes and the mask in decimal, with '-' for
 * unknown.
 */
#include "DeviceState.h"
#include "KelvaneDecoder.h"
#include "Printing.h"
#include "protocol/KelvaneProtocol.h"

#include <gtest/gtest.h>

// Every command the panel can build goes through the simulator's decoder as one whole command
// of its family, and leaves the device in the state the command means.
namespace {

using Kind = KelvaneCommand::Kind;
namespace P = KelvaneProtocol;

// Builders take numbers that the bytes encode: resolution row 0 becomes R1, and a key of 12
// becomes C in I12C. The two portZones cases cover the zero byte and 0xFF.
TEST(ProtocolRoundTripTest, EveryCommandDecodesAsItselfAndActsOnTheDevice) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray expectedBytes;
        Kind kind;
        const char* device; // the device after the command alone; nothing to check for IR
    };
    const Case cases[] = {
        {"video", P::video("1", "5", "3", "2"), "V1532", Kind::Video, "V1532 A- R- M- O---- P-"},
        {"audio", P::audio("1", "4", "3", "2"), "O1432", Kind::Audio, "V---- A- R- M- O1432 P-"},
        {"A/V source 3", P::avSource(3), "A3", Kind::AvSource, "V---- A3 R- M- O---- P-"},
        {"scaler row 0", P::resolution(0), "R1", Kind::Resolution, "V---- A- R1 M- O---- P-"},
        {"scaler row 3", P::resolution(3), "R4", Kind::Resolution, "V---- A- R4 M- O---- P-"},
        {"microphone on", P::microphone(true), "M1", Kind::Microphone, "V---- A- R- M1 O---- P-"},
        {"microphone off", P::microphone(false), "M2", Kind::Microphone, "V---- A- R- M2 O---- P-"},
        {"ports, none in B", P::portZones(0), QByteArray("P\0", 2), Kind::PortZones,
         "V---- A- R- M- O---- P0"},
        {"ports, all in B", P::portZones(0xFF), "P\xFF", Kind::PortZones,
         "V---- A- R- M- O---- P255"},
        {"IR play, source 2, key 12", P::irPlay(2, 12), "I12C", Kind::InfraRed, nullptr},
        {"IR learn, source 3, key 10", P::irLearn(3, 10), "I23A", Kind::InfraRed, nullptr},
        {"IR play, no source, key 1", P::irPlay(0, 1), "I101", Kind::InfraRed, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes, c.expectedBytes);
        KelvaneDecoder decoder;
        QList<KelvaneCommand> decoded = decoder.feed(c.bytes);
        decoded += decoder.finish();
        // Asserted, so a command that decodes into pieces stops the case before first() is read.
        ASSERT_EQ(decoded.size(), 1);
        // On a kind mismatch, the decoder's problem text is printed to show why.
        EXPECT_EQ(decoded.first().kind, c.kind) << decoded.first().problem.toStdString();
        EXPECT_EQ(decoded.first().bytes, c.bytes);
        // IR cases carry nullptr because a learn or play leaves none of the listed fields changed.
        if (c.device) {
            EXPECT_EQ(deviceStateAfter(c.bytes), c.device);
        }
    }
}

} // namespace
