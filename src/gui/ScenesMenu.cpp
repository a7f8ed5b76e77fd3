#include "gui/ScenesMenu.h"

#include "model/ScenePanel.h"
#include "platform/Dialogs.h"

#include <QAction>

namespace {
// Ctrl+1 to Ctrl+9: the keys above the letters, the same on every layout's number row.
constexpr int kShortcutScenes = 9;
} // namespace

ScenesMenu::ScenesMenu(ScenePanel& scenes, Dialogs& dialogs, QWidget* parent)
    : QMenu(QStringLiteral("&Scenes"), parent), mScenes(scenes), mDialogs(dialogs) {
    setObjectName(QStringLiteral("ScenesMenu"));
    // A damaged scene's item tells why in its tooltip.
    setToolTipsVisible(true);
    QAction* save = addAction(QStringLiteral("Save Current as Scene\u2026"));
    save->setObjectName(QStringLiteral("SaveScene"));
    connect(save, &QAction::triggered, this, &ScenesMenu::saveCurrent);
    addSeparator();
    mScenesEnd = addSeparator();
    QAction* manage = addAction(QStringLiteral("Manage Scenes\u2026"));
    manage->setObjectName(QStringLiteral("ManageScenes"));
    connect(manage, &QAction::triggered, this, &ScenesMenu::manageWanted);

    connect(&scenes, &ScenePanel::scenesChanged, this, &ScenesMenu::showScenes);
    // The panel changes state with every button; the mark is worked out only when it is seen.
    connect(this, &QMenu::aboutToShow, this, &ScenesMenu::markCurrentScene);
    showScenes();
}

void ScenesMenu::saveCurrent() {
    const std::optional<QString> name = mDialogs.askText(QStringLiteral("Save Current as Scene"),
                                                         QStringLiteral("Scene name:"), QString());
    if (name)
        mScenes.saveCurrentAs(name->trimmed());
}

void ScenesMenu::showScenes() {
    qDeleteAll(mSceneItems);
    mSceneItems.clear();

    const QList<SceneRow>& scenes = mScenes.scenes();
    if (scenes.isEmpty()) {
        auto* none = new QAction(QStringLiteral("No Scenes"), this);
        none->setObjectName(QStringLiteral("NoScenes"));
        none->setEnabled(false);
        mSceneItems.append(none);
    }
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        const SceneRow& scene = scenes.at(i);
        // A lone '&' would underline the next letter and vanish from the name.
        QString text = QString(scene.name).replace(QLatin1Char('&'), QLatin1String("&&"));
        auto* item = new QAction(this);
        item->setObjectName(QStringLiteral("Scene%1").arg(i + 1));
        if (i < kShortcutScenes) {
            item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
            // The scenes also answer while the IR panel or the Manage Scenes window is in front.
            item->setShortcutContext(Qt::ApplicationShortcut);
        }
        if (!scene.state) {
            text += QStringLiteral(" (damaged)");
            item->setEnabled(false);
            item->setToolTip(scene.damage);
            item->setStatusTip(scene.damage);
        }
        item->setText(text);
        const qint64 id = scene.id;
        connect(item, &QAction::triggered, this, [this, id] { mScenes.recall(id); });
        mSceneItems.append(item);
    }
    insertActions(mScenesEnd, mSceneItems);
    markCurrentScene();
}

void ScenesMenu::markCurrentScene() {
    const QList<SceneRow>& scenes = mScenes.scenes();
    for (qsizetype i = 0; i < scenes.size() && i < mSceneItems.size(); ++i) {
        const SceneRow& scene = scenes.at(i);
        const bool current = scene.state && mScenes.isCurrent(*scene.state);
        // Only the marked item is checkable: some styles draw an empty box beside every
        // checkable item, which reads as an option to tick rather than a command.
        mSceneItems.at(i)->setCheckable(current);
        mSceneItems.at(i)->setChecked(current);
    }
}
