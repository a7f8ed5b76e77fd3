#pragma once

#include <QString>

// The running application's four version numbers, built in from the project's VERSION file.
// Only the build number takes part in the update comparison; the others are for display.
struct AppVersion {
    qint32 majorNumber = 0;
    qint32 minorNumber = 0;
    qint32 bugNumber = 0;
    qint32 buildNumber = 0;

    static AppVersion running();

    // "major.minor.bug.build", each a plain decimal integer.
    QString text() const;
};
