#pragma once

#include <QList>
#include <QString>

// The image file types the application declares to the system.
class FileTypes {
public:
    struct Entry {
        QString entryName;
        QString name;
        QString extensions;
        QString typeCode;
        QString creatorCode;
    };

    FileTypes();

    const QList<Entry>& entries() const { return mEntries; }

private:
    QList<Entry> mEntries;
};
