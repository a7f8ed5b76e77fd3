/*
 * Cuts a byte stream into KelvaneCommand values by looking each byte up in a fixed family table
 * and collecting a command's bytes in mPending while mFamily holds its table index. feed pushes
 * bytes one at a time through consume. consume emits a command when its field count is reached or
 * when a non-digit ends a routing command, and emits an unknown byte at once. takePending then
 * checks fixed-length fields against their allowed bytes. completeRouting and finish flush a
 * pending command from outside, the first only for routing families.
 */
#include "KelvaneDecoder.h"

#include "KelvaneText.h"
#include "protocol/KelvaneProtocol.h"

#include <array>
#include <cstring>
#include <utility>

namespace {
using Kind = KelvaneCommand::Kind;

struct FieldRule {
    // Bytes the device accepts in this position; null: any byte value.
    const char* allowed;
    // Completes "'x' is not ..." when the byte is refused.
    const char* expected;
};

struct Family {
    char letter;
    Kind kind;
    const char* name;
    int fieldCount;
    // Routing families take up to fieldCount digits and end early at the first non-digit;
    // the others always take exactly fieldCount bytes, whatever they are.
    bool digitsUpToCount;
    std::array<FieldRule, 3> fields;
};

// Positions in this table are the indices kept in mFamily. Only video and audio set
// digitsUpToCount, and takePending returns for them before any field rule is read, so their empty
// rules are never used.
constexpr std::array kFamilies{
    Family{KelvaneProtocol::kVideo, Kind::Video, "video", 4, true, {}},
    Family{KelvaneProtocol::kAudio, Kind::Audio, "audio", 4, true, {}},
    Family{KelvaneProtocol::kPortZones,
           Kind::PortZones,
           "port zones",
           1,
           false,
           {{{nullptr, nullptr}}}},
    Family{KelvaneProtocol::kAVSource,
           Kind::AvSource,
           "A/V source",
           1,
           false,
           {{{"1234", "a source 1-4"}}}},
    Family{KelvaneProtocol::kMicrophone,
           Kind::Microphone,
           "microphone",
           1,
           false,
           {{{"12", "1 (on) or 2 (off)"}}}},
    Family{KelvaneProtocol::kResolution,
           Kind::Resolution,
           "resolution",
           1,
           false,
           {{{"1234", "a resolution 1-4"}}}},
    Family{KelvaneProtocol::kInfraRed,
           Kind::InfraRed,
           "IR",
           3,
           false,
           {{{"12", "1 (play) or 2 (learn)"},
             {"01234", "a source 0-4"},
             {"123456789ABC", "a key 1-9 or A-C"}}}},
};

// Linear search; the -1 for a byte in no family goes straight into mFamily, which makes hasPending
// false.
int familyIndex(char letter) {
    for (int i = 0; i < int(kFamilies.size()); ++i) {
        if (kFamilies[i].letter == letter)
            return i;
    }
    return -1;
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

KelvaneCommand malformed(const Family& family, const QByteArray& bytes, const QString& why) {
    return {Kind::Malformed, bytes,
            QStringLiteral("malformed %1 command: %2").arg(QLatin1String(family.name), why)};
}
} // namespace

QList<KelvaneCommand> KelvaneDecoder::feed(const QByteArray& bytes) {
    QList<KelvaneCommand> out;
    for (const char byte : bytes)
        consume(byte, out);
    return out;
}

QList<KelvaneCommand> KelvaneDecoder::completeRouting() {
    // Fixed-length families keep waiting here, so finish is the only way to end one that never
    // receives its remaining bytes.
    if (hasPending() && kFamilies[mFamily].digitsUpToCount)
        return {takePending()};
    return {};
}

QList<KelvaneCommand> KelvaneDecoder::finish() {
    if (hasPending())
        return {takePending()};
    return {};
}

void KelvaneDecoder::consume(char byte, QList<KelvaneCommand>& out) {
    if (hasPending()) {
        const Family& family = kFamilies[mFamily];
        // A fixed-length family takes any byte, even another family's letter: "AV1" gives A with
        // field 'V', later refused as malformed, and then '1' as an unknown byte.
        if (!family.digitsUpToCount || isDigit(byte)) {
            mPending.append(byte);
            // "V1234" reaches five bytes and is emitted on its last digit without waiting for the
            // next byte.
            if (mPending.size() == 1 + family.fieldCount)
                out.append(takePending());
            return;
        }
        // A non-digit ends a short V or O and is itself the start of whatever comes next.
        out.append(takePending());
    }

    // After "V12X", the 'X' has already ended "V12" above and lands here as a new start; it is in
    // no family, so it becomes an UnknownByte.
    mFamily = familyIndex(byte);
    if (hasPending())
        mPending = QByteArray(1, byte);
    else
        out.append({Kind::UnknownByte, QByteArray(1, byte), {}});
}

KelvaneCommand KelvaneDecoder::takePending() {
    const Family& family = kFamilies[mFamily];
    // mPending is emptied and mFamily reset before the result is built, so the decoder is already
    // between commands when this returns.
    const QByteArray bytes = std::exchange(mPending, {});
    mFamily = -1;

    if (family.digitsUpToCount)
        return {family.kind, bytes, {}};
    // Only finish can reach this with too few bytes, since consume takes a fixed-length command
    // only once it is full.
    if (bytes.size() < 1 + family.fieldCount)
        return malformed(family, bytes, QStringLiteral("cut short by the end of the stream"));
    for (int i = 0; i < family.fieldCount; ++i) {
        const FieldRule& rule = family.fields[i];
        const char byte = bytes[1 + i];
        // The '\0' test is needed because strchr also matches the string's terminating null, so a
        // zero byte would otherwise pass as allowed.
        if (rule.allowed && (byte == '\0' || !std::strchr(rule.allowed, byte))) {
            return malformed(family, bytes,
                             QStringLiteral("'%1' is not %2")
                                 .arg(KelvaneText::readableBytes(QByteArray(1, byte)),
                                      QLatin1String(rule.expected)));
        }
    }
    return {family.kind, bytes, {}};
}
