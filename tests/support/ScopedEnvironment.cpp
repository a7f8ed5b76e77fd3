/*
 * Records each variable's value before its first change and restores it in the destructor. A
 * variable that was unset before is unset again.
 */
#include "ScopedEnvironment.h"

#include <QFile>
#include <algorithm>

ScopedEnvironment::~ScopedEnvironment() {
    for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void ScopedEnvironment::set(const char* name, const QString& value) {
    remember(name);
    qputenv(name, QFile::encodeName(value));
}

void ScopedEnvironment::unset(const char* name) {
    remember(name);
    qunsetenv(name);
}

void ScopedEnvironment::remember(const char* name) {
    // Only the first change of a name is recorded, so setting it twice still restores the value
    // from before both.
    const bool known = std::any_of(mSaved.begin(), mSaved.end(),
                                   [&](const auto& saved) { return saved.first == name; });
    if (known)
        return;
    mSaved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                  ? std::optional<QByteArray>(qgetenv(name))
                                  : std::nullopt);
}
