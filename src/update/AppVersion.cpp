/*
 * Supplies the running build's four version numbers from build-configuration macros and formats
 * them as dotted decimal text.
 */
#include "update/AppVersion.h"

#include "UpdateBuildConfig.h"

AppVersion AppVersion::running() {
    return {TAVREL_VERSION_MAJOR, TAVREL_VERSION_MINOR, TAVREL_VERSION_BUG, TAVREL_VERSION_BUILD};
}

QString AppVersion::text() const {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(majorNumber)
        .arg(minorNumber)
        .arg(bugNumber)
        .arg(buildNumber);
}
