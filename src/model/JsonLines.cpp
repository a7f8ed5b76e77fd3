#include "model/JsonLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <algorithm>

namespace {
// A container open at the current point of the scan, and where in it the scan stands.
struct Open {
    QString path;
    bool isObject = false;
    bool expectingKey = false; // in an object: the next string is a key, not a value
    QString key;               // in an object: the key of the value to come
    int index = 0;             // in an array: the index of the value to come
};

bool isDelimiter(char c) {
    return c == ',' || c == ':' || c == '{' || c == '}' || c == '[' || c == ']' || c == '"' ||
           c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The key as QJsonDocument reads it, escapes and all, from its quoted text.
QString decodedKey(const QByteArray& quoted) {
    return QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString();
}
} // namespace

JsonLines::JsonLines(const QByteArray& json) {
    scan(json);
}

int JsonLines::valueLine(const QString& path) const {
    return mLines.value(path, 0);
}

int JsonLines::enclosingLine(const QString& path) const {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('.')), path.lastIndexOf(QLatin1Char('[')));
    return valueLine(cut < 0 ? QString() : path.left(cut));
}

QString JsonLines::childPath(const QString& parent, const QString& key) {
    return parent.isEmpty() ? key : parent + QLatin1Char('.') + key;
}

QString JsonLines::childPath(const QString& parent, int index) {
    return QStringLiteral("%1[%2]").arg(parent).arg(index);
}

void JsonLines::scan(const QByteArray& json) {
    QList<Open> open;
    int line = 1;
    // The path of the value that begins here, noted with the line where it begins.
    auto valueBegins = [&](int atLine) -> QString {
        QString path;
        if (!open.isEmpty()) {
            const Open& container = open.last();
            path = container.isObject ? childPath(container.path, container.key)
                                      : childPath(container.path, container.index);
        }
        mLines.insert(path, atLine);
        return path;
    };

    for (qsizetype at = 0; at < json.size(); ++at) {
        const char c = json.at(at);
        switch (c) {
        case '\n':
            ++line;
            break;
        case ' ':
        case '\t':
        case '\r':
            break;
        case '"': {
            const qsizetype begin = at;
            const int firstLine = line;
            for (++at; at < json.size() && json.at(at) != '"'; ++at) {
                if (json.at(at) == '\\')
                    ++at; // the escaped character, a quote or a backslash among them
                else if (json.at(at) == '\n')
                    ++line;
            }
            if (!open.isEmpty() && open.last().isObject && open.last().expectingKey) {
                open.last().key = decodedKey(json.mid(begin, at - begin + 1));
            } else {
                valueBegins(firstLine);
            }
            break;
        }
        case ':':
            if (!open.isEmpty())
                open.last().expectingKey = false;
            break;
        case ',':
            if (!open.isEmpty()) {
                open.last().expectingKey = open.last().isObject;
                ++open.last().index;
            }
            break;
        case '{':
        case '[':
            open.append({valueBegins(line), c == '{', c == '{', QString(), 0});
            break;
        case '}':
        case ']':
            if (!open.isEmpty())
                open.removeLast();
            break;
        default: // a number, true, false or null
            valueBegins(line);
            while (at + 1 < json.size() && !isDelimiter(json.at(at + 1)))
                ++at;
            break;
        }
    }
}
