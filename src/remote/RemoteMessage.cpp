/*
 * Turns the JSON text a page sends into one of three requests, or into an Error whose sentence
 * says why it was refused. read checks the size first, then parses the text and requires an
 * object. It hands the object to one reader, chosen by the first of "press", "choose" or "recall"
 * found among its keys. Each reader demands exactly its own keys through hasExactly and checks
 * their values, using wholeNumber for numbers. No state is kept between calls.
 */
#include "remote/RemoteMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {
// choose accepts rows 0 to kMenuRows - 1, that is 0 to 3; the refusal sentence for the row states
// 0 to 3 in its own text.
constexpr int kMenuRows = 4;
// The largest whole number a JSON number carries exactly.
constexpr double kLargestExactWhole = 9007199254740991.0;

using Error = RemoteMessage::Error;

Error error(const char* text) {
    return Error{QString::fromLatin1(text)};
}

// Equal sizes plus every key present means there are no extra keys: {"press": "x", "row": 1} has
// size 2 against 1 and is refused.
bool hasExactly(const QJsonObject& message, const QStringList& keys) {
    if (message.size() != keys.size())
        return false;
    for (const QString& key : keys) {
        if (!message.contains(key))
            return false;
    }
    return true;
}

// A whole number from `lowest` to `highest`; JSON has only doubles, so 2.0 is one and 2.5 not.
std::optional<qint64> wholeNumber(const QJsonValue& value, double lowest, double highest) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Traced: 2.0 passes and becomes 2; 2.5 truncates to 2, which differs, so it is refused; NaN
    // and infinities fail isfinite; -1 is below a lowest of 0.
    if (!std::isfinite(number) || std::trunc(number) != number || number < lowest ||
        number > highest)
        return std::nullopt;
    // The bounds used here never pass kLargestExactWhole, so the whole double converts to qint64
    // without loss.
    return static_cast<qint64>(number);
}

RemoteMessage::Reading readPress(const QJsonObject& message) {
    if (!hasExactly(message, {QStringLiteral("press")}))
        return error("A press names its control and nothing else.");
    const QJsonValue control = message.value(QLatin1String("press"));
    // A number, null or empty string names no control and is refused here.
    if (!control.isString() || control.toString().isEmpty())
        return error("A press names its control as text.");
    return RemoteMessage::Press{control.toString()};
}

RemoteMessage::Reading readChoose(const QJsonObject& message) {
    if (!hasExactly(message, {QStringLiteral("choose"), QStringLiteral("row")}))
        return error("A choice names its control and its row and nothing else.");
    const QJsonValue control = message.value(QLatin1String("choose"));
    if (!control.isString() || control.toString().isEmpty())
        return error("A choice names its control as text.");
    const auto row = wholeNumber(message.value(QLatin1String("row")), 0, kMenuRows - 1);
    if (!row)
        return error("A choice's row is a whole number from 0 to 3.");
    return RemoteMessage::Choose{control.toString(), static_cast<int>(*row)};
}

RemoteMessage::Reading readRecall(const QJsonObject& message) {
    if (!hasExactly(message, {QStringLiteral("recall")}))
        return error("A recall names its scene and nothing else.");
    // Scene ids from 0 up to 2^53 - 1 are accepted; negative ids are refused.
    const auto scene = wholeNumber(message.value(QLatin1String("recall")), 0, kLargestExactWhole);
    if (!scene)
        return error("A recall names its scene by its id, a whole number.");
    return RemoteMessage::Recall{*scene};
}
} // namespace

RemoteMessage::Reading RemoteMessage::read(const QByteArray& text) {
    // Text over kMaxSize (4096 bytes) is refused before it is parsed.
    if (text.size() > kMaxSize)
        return error("The message is longer than 4 KiB.");
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return error("The message is not JSON.");
    if (!document.isObject())
        return error("The message is not a JSON object.");
    const QJsonObject message = document.object();
    // The order decides overlaps: {"press": "a", "choose": "b"} goes to readPress, whose
    // hasExactly refuses it, so no other reader is tried.
    if (message.contains(QLatin1String("press")))
        return readPress(message);
    if (message.contains(QLatin1String("choose")))
        return readChoose(message);
    if (message.contains(QLatin1String("recall")))
        return readRecall(message);
    return error("The message is not a press, a choice or a recall.");
}
