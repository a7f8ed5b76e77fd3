/*
 * Applies decoded commands to a model of the device state and returns one readable line per
 * command. apply dispatches on the kind: routing commands store their code bytes position by
 * position, and the single-field commands store their one byte. Every line is built by line().
 * Malformed commands and unknown bytes only raise their counters. stateTable reads the stored
 * codes back, and shows A/V code '3' together with the stored A/V source digit.
 */
#include "KelvaneDevice.h"

#include "KelvaneText.h"

namespace {
using Kind = KelvaneCommand::Kind;

// Index i names output i, matching the order of Display and AudioOutput, so the i-th code of a V
// or O sets the i-th name.
constexpr std::array<const char*, 4> kDisplayNames{"monitor", "projector", "Zone A", "Zone B"};
constexpr std::array<const char*, 4> kAudioNames{"AMP", "PC output", "Zone A", "Zone B"};

// The bytes column is padded so that the meanings of the usual five-byte commands line up.
QString line(const QByteArray& bytes, const QString& meaning) {
    // leftJustified pads to five characters but never truncates, so longer byte text such as
    // "\x0D" escapes pushes its meaning further right.
    return KelvaneText::readableBytes(bytes).leftJustified(5) + QStringLiteral("  ") + meaning;
}

// "monitor PC1 VGA, projector dark; Zone A, Zone B unchanged"
template <typename NameOf>
QString routing(const QByteArray& codes, const std::array<const char*, 4>& outputs, NameOf nameOf) {
    // Outputs past the given codes keep their old state. For codes "15" this gives "monitor PC1
    // VGA, projector dark; Zone A, Zone B unchanged".
    QStringList set;
    QStringList unchanged;
    for (int i = 0; i < int(outputs.size()); ++i) {
        if (i < codes.size())
            set.append(QStringLiteral("%1 %2").arg(QLatin1String(outputs[i]), nameOf(codes[i])));
        else
            unchanged.append(QLatin1String(outputs[i]));
    }
    // A bare V or O, ended at once by a non-digit or by the line going quiet, has no codes.
    if (set.isEmpty())
        return QStringLiteral("nothing given, nothing changed");
    QString text = set.join(QStringLiteral(", "));
    if (!unchanged.isEmpty())
        text += QStringLiteral("; %1 unchanged").arg(unchanged.join(QStringLiteral(", ")));
    return text;
}
} // namespace

QString KelvaneDevice::apply(const KelvaneCommand& command) {
    // fields[0] relies on the decoder handing fixed-length kinds exactly their field bytes;
    // Malformed and UnknownByte never index it.
    const QByteArray fields = command.fields();
    QString meaning;
    switch (command.kind) {
    case Kind::Video:
        meaning = applyVideo(fields);
        break;
    case Kind::Audio:
        meaning = applyAudio(fields);
        break;
    case Kind::PortZones:
        // The mask byte may hold any value, so it is taken unsigned for the bit tests in
        // portZones.
        mPortMask = static_cast<quint8>(fields[0]);
        meaning = QStringLiteral("port zones: ") + KelvaneText::portZones(*mPortMask);
        break;
    case Kind::AvSource:
        mAvSource = fields[0];
        meaning = QStringLiteral("A/V source %1").arg(KelvaneText::sourceDigit(mAvSource));
        break;
    case Kind::Microphone:
        mMicrophone = fields[0];
        meaning = QStringLiteral("microphone %1").arg(KelvaneText::microphoneName(mMicrophone));
        break;
    case Kind::Resolution:
        mResolution = fields[0];
        meaning =
            QStringLiteral("scaler resolution %1").arg(KelvaneText::resolutionName(mResolution));
        break;
    case Kind::InfraRed:
        meaning = applyInfraRed(fields);
        break;
    case Kind::Malformed:
        // Returning here skips ++mCommands, so commandCount counts only accepted commands.
        ++mMalformed;
        return line(command.bytes, command.problem);
    case Kind::UnknownByte:
        ++mUnknownBytes;
        return line(command.bytes, QStringLiteral("unknown byte"));
    }
    ++mCommands;
    return line(command.bytes, meaning);
}

QStringList KelvaneDevice::applyAll(const QList<KelvaneCommand>& commands) {
    QStringList lines;
    for (const KelvaneCommand& command : commands)
        lines.append(apply(command));
    return lines;
}

QString KelvaneDevice::applyVideo(const QByteArray& codes) {
    // The decoder stops V and O at four digits, which keeps i inside the four-slot arrays.
    for (int i = 0; i < codes.size(); ++i)
        mDisplays[i] = codes[i];
    return QStringLiteral("video: ") + routing(codes, kDisplayNames, KelvaneText::displayName);
}

QString KelvaneDevice::applyAudio(const QByteArray& codes) {
    for (int i = 0; i < codes.size(); ++i)
        mAudio[i] = codes[i];
    return QStringLiteral("audio: ") + routing(codes, kAudioNames, KelvaneText::audioName);
}

QString KelvaneDevice::applyInfraRed(const QByteArray& fields) {
    const char source = fields[1];
    const char key = fields[2];
    const QString target =
        KelvaneText::irSourceName(source) + QStringLiteral(", ") + KelvaneText::keyName(key);
    // The decoder only lets '1' (play) or '2' (learn) through. Learning an already learned pair
    // leaves the set unchanged.
    if (fields[0] == '2') {
        mLearned.insert({source, key});
        return QStringLiteral("IR learn: %1: learned").arg(target);
    }
    // Play only consults the set and changes no state; apply still counts it as a command.
    if (isLearned(source, key))
        return QStringLiteral("IR play: %1: learned code sent").arg(target);
    return QStringLiteral("IR play: %1: not learned, nothing sent").arg(target);
}

bool KelvaneDevice::isLearned(char source, char keyDigit) const {
    return mLearned.contains({source, keyDigit});
}

QString KelvaneDevice::displayWithSource(char code) const {
    // Code '3' is the A/V input; once an A command has set the source, the table names the source
    // digit. Before that it shows plain "A/V input".
    if (code == '3' && mAvSource != '\0')
        return QStringLiteral("A/V input (source %1)").arg(KelvaneText::sourceDigit(mAvSource));
    return KelvaneText::displayName(code);
}

QString KelvaneDevice::audioWithSource(char code) const {
    if (code == '3' && mAvSource != '\0')
        return QStringLiteral("A/V (source %1)").arg(KelvaneText::sourceDigit(mAvSource));
    return KelvaneText::audioName(code);
}

QString KelvaneDevice::learnedKeys() const {
    QStringList sources;
    char source = '\0';
    QStringList keys;
    // Flushes the keys gathered for the current source. It appends nothing when keys is empty, as
    // on the first entry, where source is still '\0'.
    const auto closeSource = [&] {
        if (!keys.isEmpty())
            sources.append(KelvaneText::irSourceName(source) + QStringLiteral(": ") +
                           keys.join(QLatin1Char(' ')));
        keys.clear();
    };
    // The set iterates by source, then key, so each source's keys arrive together. ('1','8'),
    // ('1','A'), ('2','4') yield "source 1: Play Previous; source 2: Power".
    for (const auto& [learnedSource, key] : mLearned) {
        if (learnedSource != source) {
            closeSource();
            source = learnedSource;
        }
        keys.append(KelvaneText::keyLabel(key));
    }
    closeSource();
    return sources.isEmpty() ? QStringLiteral("-") : sources.join(QStringLiteral("; "));
}

QStringList KelvaneDevice::stateTable() const {
    // Port zones stay "unknown" until a P command has filled the optional mask.
    const QList<std::pair<const char*, QString>> rows{
        {"Monitor", displayWithSource(display(Display::Monitor))},
        {"Projector", displayWithSource(display(Display::Projector))},
        {"Zone A video", displayWithSource(display(Display::ZoneA))},
        {"Zone B video", displayWithSource(display(Display::ZoneB))},
        {"A/V source", KelvaneText::sourceDigit(mAvSource)},
        {"AMP audio", audioWithSource(audio(AudioOutput::Amp))},
        {"PC audio", audioWithSource(audio(AudioOutput::Pc))},
        {"Zone A audio", audioWithSource(audio(AudioOutput::ZoneA))},
        {"Zone B audio", audioWithSource(audio(AudioOutput::ZoneB))},
        {"Microphone", KelvaneText::microphoneName(mMicrophone)},
        {"Resolution", KelvaneText::resolutionName(mResolution)},
        {"Port zones", mPortMask ? KelvaneText::portZones(*mPortMask) : QStringLiteral("unknown")},
        {"IR learned", learnedKeys()},
        {"Commands", QStringLiteral("%1 (%2 malformed)").arg(mCommands).arg(mMalformed)},
        {"Unknown", QStringLiteral("%1 bytes").arg(mUnknownBytes)},
    };
    QStringList table{QStringLiteral("Kelvane device state")};
    for (const auto& [label, value] : rows)
        table.append(QStringLiteral("  ") + QString::fromLatin1(label).leftJustified(13) + value);
    return table;
}
