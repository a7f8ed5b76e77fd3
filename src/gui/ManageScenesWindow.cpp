/*
 * Shows the scene model's scenes in a list and lets the operator rename, reorder, delete,
 * overwrite and recall them. Each list item stores its scene's id, and selectedScene maps the
 * current item back to the model's row by that id. The handlers act on the model by id only; the
 * model's scenesChanged signal then makes showScenes rebuild the list and restore the selection,
 * and selectionChanged enables the buttons that apply to the selected row. A scene without state
 * is shown as damaged and cannot be recalled.
 */
#include "gui/ManageScenesWindow.h"

#include "model/ScenePanel.h"
#include "platform/Dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {
const QString kRenameTitle = QStringLiteral("Rename Scene");
const QString kDeleteTitle = QStringLiteral("Delete Scene");
const QString kSaveOverTitle = QStringLiteral("Save Current Over Scene");
} // namespace

// A separate window over its parent, with only a title and a close box.
ManageScenesWindow::ManageScenesWindow(ScenePanel& scenes, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mScenes(scenes), mDialogs(dialogs), mList(new QListWidget(this)),
      mDamageNote(new QLabel(this)) {
    setObjectName(QStringLiteral("ManageScenesWindow"));
    setWindowTitle(QStringLiteral("Manage Scenes"));
    mList->setObjectName(QStringLiteral("SceneList"));
    mList->setAccessibleName(QStringLiteral("Scenes"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSpacing(2);
    // Icons take the style's small icon size, so warning icons and blank ones line up.
    const int iconSide = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, mList);
    mList->setIconSize(QSize(iconSide, iconSide));
    mDamageNote->setObjectName(QStringLiteral("DamageNote"));
    mDamageNote->setAccessibleName(QStringLiteral("Why the scene is damaged"));
    mDamageNote->setWordWrap(true);
    // Scene names are the operator's own and may hold '<'.
    mDamageNote->setTextFormat(Qt::PlainText);

    mRename = addButton("RenameScene", QStringLiteral("Rename\u2026"),
                        QStringLiteral("Rename the scene"), &ManageScenesWindow::renameScene);
    mMoveUp = addButton("MoveSceneUp", QStringLiteral("Move Up"),
                        QStringLiteral("Move the scene up"), &ManageScenesWindow::moveUp);
    mMoveDown = addButton("MoveSceneDown", QStringLiteral("Move Down"),
                          QStringLiteral("Move the scene down"), &ManageScenesWindow::moveDown);
    mDelete = addButton("DeleteScene", QStringLiteral("Delete\u2026"),
                        QStringLiteral("Delete the scene"), &ManageScenesWindow::deleteScene);
    mSaveOver = addButton("SaveCurrentOver", QStringLiteral("Save Current Over\u2026"),
                          QStringLiteral("Save the current state over the scene"),
                          &ManageScenesWindow::saveCurrentOver);
    mRecall = addButton("RecallScene", QStringLiteral("Recall"), QStringLiteral("Recall the scene"),
                        &ManageScenesWindow::recallScene);
    // Close gets no handler through addButton; it is connected to close() directly.
    mClose = addButton("CloseScenes", QStringLiteral("Close"),
                       QStringLiteral("Close Manage Scenes"), nullptr);
    connect(mClose, &QPushButton::clicked, this, &QDialog::close);

    auto* listSide = new QVBoxLayout;
    listSide->addWidget(mList, 1);
    listSide->addWidget(mDamageNote);
    auto* buttonSide = new QVBoxLayout;
    for (QPushButton* button : {mRename, mMoveUp, mMoveDown, mDelete, mSaveOver, mRecall})
        buttonSide->addWidget(button);
    buttonSide->addStretch(1);
    buttonSide->addWidget(mClose);
    auto* whole = new QHBoxLayout(this);
    // The list takes the spare width; the buttons keep their size.
    whole->addLayout(listSide, 1);
    whole->addLayout(buttonSide);
    resize(460, 300);

    // Selection changes update the buttons; every change in the model rebuilds the list.
    connect(mList, &QListWidget::currentRowChanged, this, &ManageScenesWindow::selectionChanged);
    connect(&scenes, &ScenePanel::scenesChanged, this, &ManageScenesWindow::showScenes);
    showScenes();
}

// A null handler leaves the button unconnected.
QPushButton* ManageScenesWindow::addButton(const char* name, const QString& text,
                                           const QString& spoken,
                                           void (ManageScenesWindow::*act)()) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(spoken);
    // Return in the list must not rename, delete or overwrite a scene by surprise.
    button->setAutoDefault(false);
    if (act)
        connect(button, &QPushButton::clicked, this, act);
    return button;
}

// Rebuilds every item from the model and tries to keep the selection, first by scene id, so a
// moved or renamed scene stays selected, then by row. After a delete the selected id is gone from
// the model, so only the old row is left: with A, B, C and B deleted, row min(1, 1) = 1 selects C,
// and deleting C instead selects the new last row, min(2, 1) = 1. An empty list gives row -1, no
// selection.
void ManageScenesWindow::showScenes() {
    const SceneRow* before = selectedScene();
    const bool kept = before;
    const qint64 keptId = kept ? before->id : 0;
    const int keptRow = mList->currentRow();
    int row = -1;
    {
        // Clearing and refilling would signal a row change at each step; the buttons are updated
        // once afterwards.
        const QSignalBlocker quiet(mList);
        mList->clear();
        // Whole scenes get an empty icon, so that every name starts where a damaged one does.
        QPixmap blank(mList->iconSize());
        blank.fill(Qt::transparent);
        const QIcon whole(blank);
        const QIcon damaged = style()->standardIcon(QStyle::SP_MessageBoxWarning);
        for (const SceneRow& scene : mScenes.scenes()) {
            auto* item = new QListWidgetItem(whole, scene.name, mList);
            item->setData(Qt::UserRole, scene.id);
            // A scene without state is damaged: its name gets a note, a warning icon and the
            // damage text as tooltip.
            if (!scene.state) {
                item->setText(QStringLiteral("%1 (damaged)").arg(scene.name));
                item->setIcon(damaged);
                item->setToolTip(scene.damage);
            }
            if (kept && scene.id == keptId)
                row = mList->count() - 1;
        }
        // A deleted scene leaves the selection on the one that took its place.
        if (row < 0 && keptRow >= 0)
            row = std::min(keptRow, mList->count() - 1);
        mList->setCurrentRow(row);
    }
    selectionChanged();
}

// Null when nothing is selected or the model no longer holds the item's id; the pointer is into
// the model's list and lasts only until the model reads its scenes again.
const SceneRow* ManageScenesWindow::selectedScene() const {
    const QListWidgetItem* item = mList->currentItem();
    if (!item)
        return nullptr;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    for (const SceneRow& scene : mScenes.scenes()) {
        if (scene.id == id)
            return &scene;
    }
    return nullptr;
}

// Move Up needs a row above and Move Down one below: with three rows, row 0 disables Move Up and
// row 2 Move Down. Recall needs a whole scene.
void ManageScenesWindow::selectionChanged() {
    const SceneRow* scene = selectedScene();
    const int row = mList->currentRow();
    for (QPushButton* button : {mRename, mDelete, mSaveOver})
        button->setEnabled(scene);
    mMoveUp->setEnabled(scene && row > 0);
    mMoveDown->setEnabled(scene && row < mList->count() - 1);
    mRecall->setEnabled(scene && scene->state);
    mDamageNote->setText(scene && !scene->state
                             ? QStringLiteral("\"%1\" is damaged and cannot be recalled. %2")
                                   .arg(scene->name, scene->damage)
                             : QString());
}

// Each handler copies what it needs first: the model reads the scenes again after a change,
// and the selected row goes with them.

void ManageScenesWindow::renameScene() {
    const SceneRow* scene = selectedScene();
    if (!scene)
        return;
    const qint64 id = scene->id;
    const std::optional<QString> name =
        mDialogs.askText(kRenameTitle, QStringLiteral("Scene name:"), scene->name);
    // A cancelled prompt renames nothing; the new name is passed trimmed.
    if (name)
        mScenes.rename(id, name->trimmed());
}

void ManageScenesWindow::moveUp() {
    // The target row is one above; the button is disabled on row 0.
    if (const SceneRow* scene = selectedScene())
        mScenes.move(scene->id, mList->currentRow() - 1);
}

void ManageScenesWindow::moveDown() {
    if (const SceneRow* scene = selectedScene())
        mScenes.move(scene->id, mList->currentRow() + 1);
}

void ManageScenesWindow::deleteScene() {
    const SceneRow* scene = selectedScene();
    if (!scene)
        return;
    const qint64 id = scene->id;
    // No is the default answer, so pressing Return does not delete.
    const Dialogs::Answer answer =
        mDialogs.question(kDeleteTitle, QStringLiteral("Delete the scene \"%1\"?").arg(scene->name),
                          Dialogs::Answer::No);
    if (answer == Dialogs::Answer::Yes)
        mScenes.remove(id);
}

void ManageScenesWindow::saveCurrentOver() {
    const SceneRow* scene = selectedScene();
    if (!scene)
        return;
    const qint64 id = scene->id;
    const Dialogs::Answer answer = mDialogs.question(
        kSaveOverTitle,
        QStringLiteral("Replace the scene \"%1\" with the panel's current state?").arg(scene->name),
        Dialogs::Answer::No);
    // Only Yes replaces the stored scene with the current state.
    if (answer == Dialogs::Answer::Yes)
        mScenes.saveCurrentOver(id);
}

// Damaged scenes are kept out by Recall's enabled state, not by this handler.
void ManageScenesWindow::recallScene() {
    if (const SceneRow* scene = selectedScene())
        mScenes.recall(scene->id);
}
