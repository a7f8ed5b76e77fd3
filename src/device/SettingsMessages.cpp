/*
 * Turns settings-file failures into dialogs worded by the store's aboutTheFile. Batches nest
 * through a depth counter, and while one is open, show skips any message text already shown.
 */
#include "device/SettingsMessages.h"

#include "platform/Dialogs.h"
#include "settings/SettingsStore.h"

SettingsMessages::SettingsMessages(Dialogs& dialogs, const SettingsStore& store)
    : mDialogs(dialogs), mStore(store) {}

void SettingsMessages::show(const std::optional<SettingsError>& error) {
    if (!error)
        return;
    if (mBatchDepth > 0) {
        if (mShownInBatch.contains(error->message))
            return;
        mShownInBatch << error->message;
    }
    showAboutTheFile(error->message);
}

void SettingsMessages::showAboutTheFile(const QString& text) {
    mDialogs.message(mStore.aboutTheFile(text));
}

SettingsMessages::Batch::Batch(SettingsMessages& messages) : mMessages(messages) {
    ++mMessages.mBatchDepth;
}

SettingsMessages::Batch::~Batch() {
    // Only the end of the outermost batch forgets the shown texts: with two nested batches, the
    // inner one's end leaves the depth at 1.
    if (--mMessages.mBatchDepth == 0)
        mMessages.mShownInBatch.clear();
}
