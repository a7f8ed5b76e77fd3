#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Where each value of a JSON text begins, by line, so that a message can point the operator to
// the place in the file that QJsonDocument has already parsed (it keeps no positions). Paths
// read as the messages name fields: scenes[2].audio.amp; the whole document is the empty path.
// A key given twice counts where it is given last, as QJsonDocument takes the last one.
class JsonLines {
public:
    explicit JsonLines(const QByteArray& json);

    // The 1-based line on which the value at the path begins, or 0 for a path the text does not
    // hold.
    int valueLine(const QString& path) const;
    // The line on which the object or array holding the path begins: for a field missing from
    // its object, the line of that object.
    int enclosingLine(const QString& path) const;

    static QString childPath(const QString& parent, const QString& key);
    static QString childPath(const QString& parent, int index);

private:
    void scan(const QByteArray& json);

    QHash<QString, int> mLines;
};
