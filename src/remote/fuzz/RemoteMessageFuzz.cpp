#include "remote/RemoteMessage.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <variant>

// Whatever a page on the venue's network sends goes through the reader: no input may crash it,
// hang it or make the sanitizers speak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RemoteMessage::Reading reading = RemoteMessage::read(text);
    // An error always says why; a reading never leaves the range the panel can act on.
    if (const auto* error = std::get_if<RemoteMessage::Error>(&reading);
        error && error->text.isEmpty())
        __builtin_trap();
    if (const auto* choose = std::get_if<RemoteMessage::Choose>(&reading);
        choose && (choose->row < 0 || choose->row > 3))
        __builtin_trap();
    if (const auto* recall = std::get_if<RemoteMessage::Recall>(&reading);
        recall && recall->scene < 0)
        __builtin_trap();
    return 0;
}
