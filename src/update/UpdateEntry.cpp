/*
 * Formats the four parsed version numbers as dotted decimal text.
 */
#include "update/UpdateEntry.h"

QString UpdateEntry::versionText() const {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(majorVersion)
        .arg(minorVersion)
        .arg(bugVersion)
        .arg(buildVersion);
}
