#pragma once

#include <QByteArray>
#include <QString>

// Update documents as the tests' server hands them out.
class TestDocuments {
public:
    struct Entry {
        QString appName = QStringLiteral("Tavrel");
        qint32 majorVersion = 1;
        qint32 minorVersion = 2;
        qint32 bugVersion = 0;
        qint32 buildVersion = 0;
        QString download = QStringLiteral("https://downloads.quillmere.example/MacInstaller.dmg");
        QString changes = QStringLiteral("Faster switching.\nNew icons.");
        // No signature element when empty.
        QString signature;
    };

    // The entry with every element filled in, in the usual order.
    static QString entry(const Entry& values);
    static QString entryForBuild(qint32 build);
    // The entries inside a root element.
    static QByteArray document(const QString& entries);
};
