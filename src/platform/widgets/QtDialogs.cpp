#include "platform/widgets/QtDialogs.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

namespace {
// Every box says who is asking; the operator may have several programs open.
const QString applicationTitle = QStringLiteral("Tavrel");

// Our texts mark line breaks with carriage returns, alone or before a line feed.
QString displayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::StandardButton buttonFor(Dialogs::Answer answer) {
    switch (answer) {
    case Dialogs::Answer::Yes:
        return QMessageBox::Yes;
    case Dialogs::Answer::No:
        return QMessageBox::No;
    case Dialogs::Answer::Cancel:
        break;
    }
    return QMessageBox::Cancel;
}
} // namespace

QtDialogs::QtDialogs(QWidget* parent) : mParent(parent) {}

void QtDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, applicationTitle, displayText(text), QMessageBox::Ok,
                    mParent);
    // Names of inputs and presets come from the device and may hold '<'; as rich text they
    // would vanish, and rich text also ignores the line breaks.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Dialogs::Answer QtDialogs::question(const QString& title, const QString& text,
                                    Answer defaultButton) {
    QMessageBox box(QMessageBox::Question, title, displayText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, mParent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(buttonFor(defaultButton));
    // Escape and the window's close button both mean Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<int> QtDialogs::popupMenu(const QPoint& screenPos, const QList<MenuEntry>& entries) {
    // An empty menu would show as a sliver the operator has to click away.
    if (entries.isEmpty())
        return std::nullopt;

    QMenu menu(mParent);
    for (const MenuEntry& entry : entries) {
        QAction* action = menu.addAction(entry.text);
        // Only the checked entries are checkable: some styles draw an empty box beside every
        // checkable entry, which reads as an option to tick rather than a plain command.
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        action->setData(entry.tag);
    }
    const QAction* chosen = menu.exec(screenPos);
    if (!chosen)
        return std::nullopt;
    return chosen->data().toInt();
}

void QtDialogs::showModal(QDialog* window) {
    if (window)
        window->exec();
}

std::optional<QString> QtDialogs::askText(const QString& title, const QString& label,
                                          const QString& initial) {
    bool ok = false;
    QString text =
        QInputDialog::getText(mParent.data(), title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::chooseSaveFile(const QString& title, const QString& suggestedName,
                                                 const QString& filter) {
    // A bare name would be offered in whatever folder the panel was started from.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        mParent.data(), title, QDir(documents).filePath(suggestedName), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::chooseOpenFile(const QString& title, const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(
        mParent.data(), title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
