#pragma once

#include <QDialog>
#include <QtGlobal>

class Dialogs;
class QLabel;
class QListWidget;
class QPushButton;
class ScenePanel;
struct SceneRow;

// The scenes in the operator's order, to rename, reorder, delete, save the current state over
// and recall. It shows the model's scenes as they are and hands every change to the model; the
// selection follows a scene wherever it moves.
class ManageScenesWindow : public QDialog {
    Q_OBJECT

public:
    ManageScenesWindow(ScenePanel& scenes, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    QPushButton* addButton(const char* name, const QString& text, const QString& spoken,
                           void (ManageScenesWindow::*act)());
    void showScenes();
    void selectionChanged();
    // The scene of the selected row, or nothing.
    const SceneRow* selectedScene() const;

    void renameScene();
    void moveUp();
    void moveDown();
    void deleteScene();
    void saveCurrentOver();
    void recallScene();

    ScenePanel& mScenes;
    Dialogs& mDialogs;
    QListWidget* mList;
    QLabel* mDamageNote;
    QPushButton* mRename;
    QPushButton* mMoveUp;
    QPushButton* mMoveDown;
    QPushButton* mDelete;
    QPushButton* mSaveOver;
    QPushButton* mRecall;
    QPushButton* mClose;
};
