/*
 * Stands in for Dialogs. Each call is appended to its own record list. Where a call needs a reply,
 * it is taken from the front of a queue the test filled in advance. An empty queue gives the
 * default button for a question and nullopt, a cancel, for a menu, a text prompt or a file dialog.
 */
#include "ScriptedDialogs.h"

void ScriptedDialogs::message(const QString& text) {
    mMessages.append(text);
    // The hook runs after the message is recorded, so messages() already holds it.
    if (mOnMessage)
        mOnMessage(text);
}

Dialogs::Answer ScriptedDialogs::question(const QString& title, const QString& text,
                                          Answer defaultButton) {
    mQuestions.append({title, text, defaultButton});
    return mAnswers.isEmpty() ? defaultButton : mAnswers.takeFirst();
}

std::optional<int> ScriptedDialogs::popupMenu(const QPoint& screenPos,
                                              const QList<MenuEntry>& entries) {
    mMenus.append({screenPos, entries});
    return mMenuChoices.isEmpty() ? std::nullopt : mMenuChoices.takeFirst();
}

void ScriptedDialogs::showModal(QDialog* window) {
    ++mModalCount;
    if (mOnModal)
        mOnModal(window);
    // closeWindow is the static set by the view tests' main; while it is empty, the window is left
    // as the hook left it.
    if (closeWindow)
        closeWindow(window);
}

std::optional<QString> ScriptedDialogs::askText(const QString& title, const QString& label,
                                                const QString& initial) {
    mTextRequests.append({title, label, initial});
    return mTexts.isEmpty() ? std::nullopt : mTexts.takeFirst();
}

std::optional<QString> ScriptedDialogs::chooseSaveFile(const QString& title,
                                                       const QString& suggestedName,
                                                       const QString& filter) {
    mFileRequests.append({title, suggestedName, filter, true});
    return mFiles.isEmpty() ? std::nullopt : mFiles.takeFirst();
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(const QString& title,
                                                       const QString& filter) {
    mFileRequests.append({title, QString(), filter, false});
    // Both file dialogs share one reply queue and one record list; forSaving tells them apart, and
    // an open dialog records an empty suggested name.
    return mFiles.isEmpty() ? std::nullopt : mFiles.takeFirst();
}

// Only the records and the modal count are reset; queued replies and hooks stay, so replies given
// before a clear are still used.
void ScriptedDialogs::clear() {
    mMessages.clear();
    mQuestions.clear();
    mMenus.clear();
    mTextRequests.clear();
    mFileRequests.clear();
    mModalCount = 0;
}
