#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>

// Plays the operator: answers are given in advance, and everything shown is recorded so that a
// test reads like the operator's side of the conversation.
class ScriptedDialogs final : public Dialogs {
public:
    struct Question {
        QString title;
        QString text;
        Answer defaultButton;
    };
    struct Menu {
        QPoint position;
        QList<MenuEntry> entries;
    };
    struct TextRequest {
        QString title;
        QString label;
        QString initial;
    };
    // A file dialog: suggestedName is empty for an open dialog.
    struct FileRequest {
        QString title;
        QString suggestedName;
        QString filter;
        bool forSaving;
    };

    void message(const QString& text) override;
    Answer question(const QString& title, const QString& text, Answer defaultButton) override;
    std::optional<int> popupMenu(const QPoint& screenPos, const QList<MenuEntry>& entries) override;
    void showModal(QDialog* window) override;
    std::optional<QString> askText(const QString& title, const QString& label,
                                   const QString& initial) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedName,
                                          const QString& filter) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) override;

    // Next answers, used in order; without one a question is answered with its default button,
    // and a menu, a text prompt or a file dialog is cancelled.
    void answerQuestion(Answer answer) { mAnswers.append(answer); }
    void chooseFromMenu(std::optional<int> tag) { mMenuChoices.append(tag); }
    void answerText(std::optional<QString> text) { mTexts.append(std::move(text)); }
    void chooseFile(std::optional<QString> path) { mFiles.append(std::move(path)); }
    // Runs while the modal message is "open" (before the operator closes it).
    void onMessage(std::function<void(const QString&)> hook) { mOnMessage = std::move(hook); }
    // Runs while a modal window is shown; the window is closed when it returns.
    void onModal(std::function<void(QDialog*)> hook) { mOnModal = std::move(hook); }

    const QStringList& messages() const { return mMessages; }
    const QList<Question>& questions() const { return mQuestions; }
    const QList<Menu>& menus() const { return mMenus; }
    const QList<TextRequest>& textRequests() const { return mTextRequests; }
    const QList<FileRequest>& fileRequests() const { return mFileRequests; }
    int modalCount() const { return mModalCount; }
    void clear();

    // How a modal window is closed once its hook has run. The view tests' main sets it; the
    // model tests never show a window.
    static inline std::function<void(QDialog*)> closeWindow;

private:
    QStringList mMessages;
    QList<Question> mQuestions;
    QList<Menu> mMenus;
    QList<Answer> mAnswers;
    QList<std::optional<int>> mMenuChoices;
    QList<TextRequest> mTextRequests;
    QList<std::optional<QString>> mTexts;
    QList<FileRequest> mFileRequests;
    QList<std::optional<QString>> mFiles;
    std::function<void(const QString&)> mOnMessage;
    std::function<void(QDialog*)> mOnModal;
    int mModalCount = 0;
};
