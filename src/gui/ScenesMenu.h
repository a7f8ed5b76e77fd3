#pragma once

#include <QList>
#include <QMenu>

class Dialogs;
class ScenePanel;

// The Scenes menu: the current state saved as a scene, one item per scene that recalls it (Ctrl+1
// to Ctrl+9 for the first nine, whichever window is in front), and the way to the Manage Scenes
// window. Its items follow the model's scenes; the check mark shows the scene the panel is in.
class ScenesMenu : public QMenu {
    Q_OBJECT

public:
    ScenesMenu(ScenePanel& scenes, Dialogs& dialogs, QWidget* parent = nullptr);

signals:
    void manageWanted();

private:
    void saveCurrent();
    void showScenes();
    void markCurrentScene();

    ScenePanel& mScenes;
    Dialogs& mDialogs;
    // The scenes' items sit before this separator, one for each scene in the model's order.
    QAction* mScenesEnd;
    QList<QAction*> mSceneItems;
};
