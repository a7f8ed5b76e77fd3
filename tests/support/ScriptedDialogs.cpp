#include "ScriptedDialogs.h"

void ScriptedDialogs::message(const QString& text) {
    mMessages.append(text);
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
    if (closeWindow)
        closeWindow(window);
}

void ScriptedDialogs::clear() {
    mMessages.clear();
    mQuestions.clear();
    mMenus.clear();
    mModalCount = 0;
}
