#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class QDialog;

// The modal conversations of the panel with the operator. The product shows Qt dialogs
// (QtDialogs); tests script the answers in advance and read back what was shown.
class Dialogs {
public:
    enum class Answer { Yes, No, Cancel };

    struct MenuEntry {
        QString text;
        bool checked = false;
        int tag = 0;
    };

    virtual ~Dialogs() = default;

    // A modal message box with an OK button; returns when the operator closed it.
    // Carriage returns in the text are line breaks.
    virtual void message(const QString& text) = 0;
    // A modal question with Yes, No and Cancel and a question icon.
    virtual Answer question(const QString& title, const QString& text, Answer defaultButton) = 0;
    // A menu popped up at a screen point; the tag of the chosen entry, or nothing when dismissed.
    virtual std::optional<int> popupMenu(const QPoint& screenPos,
                                         const QList<MenuEntry>& entries) = 0;
    // Shows a window modally and returns when it has been closed.
    virtual void showModal(QDialog* window) = 0;
    // One line of text asked for, the field holding `initial`; nothing when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           const QString& initial) = 0;
    // A file to write, offered as `suggestedName`; `filter` as Qt's file dialogs take it
    // ("Scenes (*.json)"). Nothing when cancelled.
    virtual std::optional<QString>
    chooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter) = 0;
    // An existing file to read; nothing when cancelled.
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) = 0;
};
