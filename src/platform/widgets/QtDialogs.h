#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

// The operator's modal conversations shown with Qt's message boxes and menus.
class QtDialogs : public Dialogs {
public:
    // The boxes are centred on and owned by parent while shown; without one they stand alone.
    explicit QtDialogs(QWidget* parent = nullptr);

    void message(const QString& text) override;
    Answer question(const QString& title, const QString& text, Answer defaultButton) override;
    std::optional<int> popupMenu(const QPoint& screenPos, const QList<MenuEntry>& entries) override;
    void showModal(QDialog* window) override;

private:
    // The window may close before we do; a dangling parent would crash the next box.
    QPointer<QWidget> mParent;
};
