#pragma once

#include <QByteArray>
#include <QList>
#include <initializer_list>

// The line's commands read back and written down as the tests compare them. The fixtures derive
// from it, so a test names these without a prefix.
struct CommandReadout {
    static QList<QByteArray> commandList(std::initializer_list<const char*> texts) {
        QList<QByteArray> list;
        for (const char* text : texts)
            list << QByteArray(text);
        return list;
    }

    static QList<QByteArray> times(int count, const char* command) {
        return QList<QByteArray>(count, QByteArray(command));
    }

    // "P" and the one byte that holds the mask.
    static QByteArray portZoneCommand(int mask) {
        QByteArray command("P");
        command.append(static_cast<char>(mask));
        return command;
    }

    // The commands of one family ('V' video, 'O' audio, 'P' port zones, ...), in line order.
    static QList<QByteArray> commandsOf(const QList<QByteArray>& commands, char family) {
        QList<QByteArray> found;
        for (const QByteArray& command : commands) {
            if (command.startsWith(family))
                found << command;
        }
        return found;
    }

    // The last command of one family, or nothing.
    static QByteArray lastCommandOf(const QList<QByteArray>& commands, char family) {
        const QList<QByteArray> found = commandsOf(commands, family);
        return found.isEmpty() ? QByteArray() : found.last();
    }
};
