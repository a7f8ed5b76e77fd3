#pragma once

#include "settings/SettingsRows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

// What an exported scenes file holds: the scenes in the operator's order and, when the operator
// chose so, the stored device state and the chosen serial port.
struct SceneFileContent {
    struct SerialPort {
        int index = 0;
        QString location;

        bool operator==(const SerialPort&) const = default;
    };

    QList<std::pair<QString, SceneState>> scenes;
    std::optional<SceneState> deviceState;
    std::optional<SerialPort> serialPort;

    bool operator==(const SceneFileContent&) const = default;
};

// The scenes file as JSON. Reading checks the whole file before anything uses it and names the
// first problem by its line and field.
namespace SceneFile {

// A scenes file is a few kilobytes; anything near this is not one.
constexpr qint64 kLargestFile = 1024 * 1024;

struct Problem {
    int line = 0;  // 1 for the first line; 0 when the problem is the file as a whole
    QString field; // the field's path, such as scenes[2].audio.amp; empty for the whole file
    QString text;  // what is wrong, as a sentence

    // The message for the operator, naming the line and field when there are.
    QString message() const;
    bool operator==(const Problem&) const = default;
};

using Reading = std::variant<SceneFileContent, Problem>;

QByteArray write(const SceneFileContent& content);
Reading read(const QByteArray& bytes);
// The file at the path, refused unread when it is larger than kLargestFile.
Reading readFile(const QString& path);

} // namespace SceneFile
