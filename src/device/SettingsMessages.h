#pragma once

#include "settings/SettingsError.h"

#include <QString>
#include <QStringList>
#include <optional>

class Dialogs;
class SettingsStore;

// Where the settings file's failures become the operator's messages, each naming the file.
class SettingsMessages {
public:
    SettingsMessages(Dialogs& dialogs, const SettingsStore& store);
    SettingsMessages(const SettingsMessages&) = delete;
    SettingsMessages& operator=(const SettingsMessages&) = delete;

    // Tells the operator the database's message of a failed step; nothing when it succeeded.
    // Within a batch a message already shown is not shown again.
    void show(const std::optional<SettingsError>& error);
    // Tells the operator something about the settings file, always.
    void showAboutTheFile(const QString& text);

    // While a batch is open, a failure message already shown in it is not shown again: one
    // operator step that stores many times (a restore, a reset) reports a failing file once.
    class Batch {
    public:
        explicit Batch(SettingsMessages& messages);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsMessages& mMessages;
    };

private:
    Dialogs& mDialogs;
    const SettingsStore& mStore;
    int mBatchDepth = 0;
    QStringList mShownInBatch;
};
