// The menu bar of the main window: the File menu's commands and the Scenes menu.

#include "device/PanelSession.h"
#include "gui/AboutWindow.h"
#include "gui/ControlPanelWindow.h"
#include "gui/ExportScenesOptions.h"
#include "gui/IRControlWindow.h"
#include "gui/ManageScenesWindow.h"
#include "gui/RemotePanelWindow.h"
#include "gui/ScenesMenu.h"
#include "gui/UpdateCheck.h"
#include "model/ControlPanel.h"
#include "model/ScenePanel.h"

#include <QMenuBar>

namespace {
// Builds the main window's menu bar and carries out its commands. buildMenuBar makes each File
// item from one table row, giving the action an object name, shortcut, menu role and handler, then
// adds the Scenes menu. menuItem later finds an action by that object name, which is how the IR
// item's text is switched between opening and closing. The Remote Panel and Manage Scenes windows
// are created on first use and then reused, while export and import ask for a file through the
// session's dialogs before touching the scene model.
const QString kOpenIR = QStringLiteral("Open IR Control Window");
const QString kCloseIR = QStringLiteral("Close IR Control Window");
const QString kScenesFilter = QStringLiteral("Scenes (*.json)");
} // namespace

void ControlPanelWindow::buildMenuBar() {
    mainMenuBar = menuBar();
    mainMenuBar->setObjectName(QStringLiteral("MenuBar1"));
    QMenu* fileMenu = mainMenuBar->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    // One File menu entry; its handler is a member function with no arguments, called on this
    // window when the action is triggered.
    struct Item {
        const char* name;
        QString text;
        QKeySequence shortcut;
        QAction::MenuRole role;
        void (ControlPanelWindow::*handler)();
    };
    // Ctrl stands for Command on macOS.
    const Item items[] = {
        {"About",
         QStringLiteral("About Tavrel"),
         {},
         QAction::AboutRole,
         &ControlPanelWindow::showAbout},
        {"OpenIR", kOpenIR, QKeySequence(Qt::CTRL | Qt::Key_I), QAction::NoRole,
         &ControlPanelWindow::toggleIRControl},
        {"ExportScenes",
         QStringLiteral("Export Scenes\u2026"),
         {},
         QAction::NoRole,
         &ControlPanelWindow::exportScenes},
        {"ImportScenes",
         QStringLiteral("Import Scenes\u2026"),
         {},
         QAction::NoRole,
         &ControlPanelWindow::importScenes},
        {"RemotePanel",
         QStringLiteral("Remote Panel\u2026"),
         {},
         QAction::NoRole,
         &ControlPanelWindow::openRemotePanel},
        {"CheckUpdate",
         QStringLiteral("Check For Updates"),
         {},
         QAction::NoRole,
         &ControlPanelWindow::checkForUpdates},
        {"FileQuit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), QAction::QuitRole,
         &ControlPanelWindow::quitFromMenu},
    };
    // The table's order is the menu's order.
    for (const Item& item : items) {
        QAction* action = fileMenu->addAction(item.text);
        // menuItem finds actions by this name, so the OpenIR item must keep it.
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.shortcut);
        // The commands also work while the IR panel is in front.
        action->setShortcutContext(Qt::ApplicationShortcut);
        // AboutRole and QuitRole let Qt move those items into the application menu on macOS;
        // NoRole keeps the rest in File.
        action->setMenuRole(item.role);
        connect(action, &QAction::triggered, this, item.handler);
    }

    // The Scenes menu works on the scene model itself; the main window only answers its request to
    // manage scenes.
    auto* scenesMenu =
        new ScenesMenu(mPanel.scenes(), mPanel.session().platform().dialogs, mainMenuBar);
    mainMenuBar->addMenu(scenesMenu);
    connect(scenesMenu, &ScenesMenu::manageWanted, this, &ControlPanelWindow::manageScenes);
}

// Returns null when buildMenuBar made no action of that name.
QAction* ControlPanelWindow::menuItem(const QString& name) const {
    return mainMenuBar->findChild<QAction*>(name);
}

void ControlPanelWindow::showAbout() {
    if (!mAboutWindow) {
        mAboutWindow = new AboutWindow(mPictures, this);
        // Deleted when closed rather than kept hidden between uses.
        mAboutWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    mPanel.session().platform().dialogs.showModal(mAboutWindow);
}

void ControlPanelWindow::toggleIRControl() {
    // Decided by what the operator sees, not by the item's text: learning mode opens the panel
    // without changing the text.
    IRControlWindow* panel = openIRControl();
    if (panel && panel->isVisible()) {
        panel->hide();
        menuItem(QStringLiteral("OpenIR"))->setText(kOpenIR);
        return;
    }
    // irControl() builds and shows a fresh panel when none is open; show() also brings back one
    // that was only hidden.
    irControl()->show();
    menuItem(QStringLiteral("OpenIR"))->setText(kCloseIR);
}

void ControlPanelWindow::irControlClosed() {
    // The item must not offer to close a panel that is gone.
    menuItem(QStringLiteral("OpenIR"))->setText(kOpenIR);
}

void ControlPanelWindow::checkForUpdates() {
    UpdateCheck::fromMenu(mPanel.session().platform().dialogs, mPictures, mUpdates);
}

// Not owned; until this is called, Remote Panel does nothing.
void ControlPanelWindow::setRemotePanel(RemotePanelService& service) {
    mRemotePanel = &service;
}

void ControlPanelWindow::openRemotePanel() {
    if (!mRemotePanel)
        return;
    // Built once and parented to the main window; show, raise and activate bring an existing one
    // to the front.
    if (!mRemotePanelWindow)
        mRemotePanelWindow =
            new RemotePanelWindow(*mRemotePanel, mPanel.session().platform().dialogs, this);
    mRemotePanelWindow->show();
    mRemotePanelWindow->raise();
    mRemotePanelWindow->activateWindow();
}

void ControlPanelWindow::quitFromMenu() {
    close();
}

void ControlPanelWindow::exportScenes() {
    Dialogs& dialogs = mPanel.session().platform().dialogs;
    // The file is chosen first; cancelling it skips the options dialog and writes nothing.
    const std::optional<QString> path = dialogs.chooseSaveFile(
        QStringLiteral("Export Scenes"), QStringLiteral("scenes.json"), kScenesFilter);
    if (!path)
        return;
    ExportScenesOptions options(this);
    dialogs.showModal(&options);
    // Only an accepted options dialog writes the file; the dialog lives on the stack and ends with
    // this call.
    if (options.result() == QDialog::Accepted)
        mPanel.scenes().exportTo(*path, options.parts());
}

void ControlPanelWindow::importScenes() {
    const std::optional<QString> path = mPanel.session().platform().dialogs.chooseOpenFile(
        QStringLiteral("Import Scenes"), kScenesFilter);
    // A cancelled file choice imports nothing.
    if (path)
        mPanel.scenes().importFrom(*path);
}

// Same single-instance pattern as the remote panel window.
void ControlPanelWindow::manageScenes() {
    if (!mScenesWindow)
        mScenesWindow =
            new ManageScenesWindow(mPanel.scenes(), mPanel.session().platform().dialogs, this);
    mScenesWindow->show();
    mScenesWindow->raise();
    mScenesWindow->activateWindow();
}
