/*
 * Writes each line as UTF-8 plus a newline to stdout or stderr through stdio and flushes after
 * every call; the list overload flushes once, after all its lines.
 */
#include "Console.h"

#include <cstdio>

namespace {
void writeLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}
} // namespace

void Console::print(const QString& line) {
    writeLine(stdout, line);
    std::fflush(stdout);
}

void Console::print(const QStringList& lines) {
    for (const QString& line : lines)
        writeLine(stdout, line);
    std::fflush(stdout);
}

void Console::error(const QString& line) {
    writeLine(stderr, line);
    std::fflush(stderr);
}
