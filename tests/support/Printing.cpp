/*
 * Turns Qt values into text for GoogleTest failure messages. Byte arrays pass through readable,
 * which keeps printable ASCII and writes every other byte as a \xNN escape. Strings, string lists
 * and serial port entries print as quoted or braced UTF-8 text.
 */
#include "Printing.h"

#include <cstdio>

std::string readable(const QByteArray& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a literal backslash in the data cannot be mistaken
        // for the start of an escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << readable(bytes) << '"';
}

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *os << (i ? ", " : "") << '"' << texts.at(i).toStdString() << '"';
    *os << '}';
}

void PrintTo(const SerialPortList::Entry& entry, std::ostream* os) {
    *os << '{' << entry.displayName.toStdString() << ", " << entry.systemLocation.toStdString()
        << '}';
}
