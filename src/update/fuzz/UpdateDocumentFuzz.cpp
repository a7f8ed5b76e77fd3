#include "update/UpdateDocument.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Whatever the server sends goes through the reader: no input may crash it, hang it or make
// the sanitizers speak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool quiet : {false, true}) {
        const UpdateDocument::Decision decision =
            UpdateDocument::decide(reply, QStringLiteral("Tavrel"), 1, quiet);
        (void)decision.entry.versionText();
    }
    (void)UpdateDocument::leadingNumber(QString::fromUtf8(reply));
    return 0;
}
