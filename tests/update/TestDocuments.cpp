/*
 * Builds update-document XML for the tests. entry() turns an Entry struct into one Entry element.
 * entryForBuild() uses the struct's defaults with only the build changed. document() wraps any
 * number of entries in the Updates root and encodes the result as UTF-8, with no XML declaration
 * in front.
 */
#include "TestDocuments.h"

QString TestDocuments::entry(const Entry& values) {
    // Each chained arg() fills the lowest placeholder still left, so the final two-argument call
    // fills %6 and %7, and only those two values are escaped for XML.
    QString text =
        QStringLiteral("<Entry AppName=\"%1\">"
                       "<CurrentMajorVersion>%2</CurrentMajorVersion>"
                       "<CurrentMinorVersion>%3</CurrentMinorVersion>"
                       "<CurrentBugVersion>%4</CurrentBugVersion>"
                       "<CurrentBuildVersion>%5</CurrentBuildVersion>"
                       "<OSXDownload>%6</OSXDownload>"
                       "<WinDownload>https://downloads.quillmere.example/Setup.exe</WinDownload>"
                       "<Changes>%7</Changes>")
            .arg(values.appName)
            .arg(values.majorVersion)
            .arg(values.minorVersion)
            .arg(values.bugVersion)
            .arg(values.buildVersion)
            .arg(values.download.toHtmlEscaped(), values.changes.toHtmlEscaped());
    if (!values.signature.isEmpty())
        text +=
            QStringLiteral("<OSXDownloadSignature>%1</OSXDownloadSignature>").arg(values.signature);
    return text + QStringLiteral("</Entry>");
}

QString TestDocuments::entryForBuild(qint32 build) {
    Entry values;
    // With the defaults the version reads 1.2.0 followed by the build, so build 7 gives 1.2.0.7.
    values.buildVersion = build;
    return entry(values);
}

QByteArray TestDocuments::document(const QString& entries) {
    return (QStringLiteral("<Updates>") + entries + QStringLiteral("</Updates>")).toUtf8();
}
