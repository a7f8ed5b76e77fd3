#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

// The operator's modal conversations shown with Qt's message boxes, menus, input and file
// dialogs.
class QtDialogs : public Dialogs {
public:
    // The boxes are centred on and owned by parent while shown; without one they stand alone.
    explicit QtDialogs(QWidget* parent = nullptr);

    void message(const QString& text) override;
    Answer question(const QString& title, const QString& text, Answer defaultButton) override;
    std::optional<int> popupMenu(const QPoint& screenPos, const QList<MenuEntry>& entries) override;
    void showModal(QDialog* window) override;
    std::optional<QString> askText(const QString& title, const QString& label,
                                   const QString& initial) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& suggestedName,
                                          const QString& filter) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter) override;

private:
    // The window may close before we do; a dangling parent would crash the next box.
    QPointer<QWidget> mParent;
};
