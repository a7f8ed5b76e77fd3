#pragma once

#include <QString>
#include <QStringList>

// Output for people and for scripts that wait on it: every line is flushed at once, so that a
// script sees a line as soon as the simulator has printed it, even through a pipe.
class Console {
public:
    static void print(const QString& line);
    static void print(const QStringList& lines);
    static void error(const QString& line);
};
