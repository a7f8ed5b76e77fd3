#include "Sandbox.h"

#include <QDir>
#include <QFile>

Sandbox::Sandbox() {
    QDir().mkpath(dataFolder());
    QDir().mkpath(temporaryFolder());
    QDir().mkdir(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment Sandbox::environment() const {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder());
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    // The start-up update check must not leave the machine: every address it might try goes to
    // a closed port on loopback, and the check gives up at once.
    const QString nowhere = QStringLiteral("http://127.0.0.1:9");
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy"})
        environment.insert(QString::fromLatin1(name), nowhere);
    return environment;
}
