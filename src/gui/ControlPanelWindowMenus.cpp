// The menu bar of the main window and its four commands.

#include "device/PanelSession.h"
#include "gui/AboutWindow.h"
#include "gui/ControlPanelWindow.h"
#include "gui/IRControlWindow.h"
#include "gui/UpdateCheck.h"
#include "model/ControlPanel.h"

#include <QMenuBar>

namespace {
const QString kOpenIR = QStringLiteral("Open IR Control Window");
const QString kCloseIR = QStringLiteral("Close IR Control Window");
} // namespace

void ControlPanelWindow::buildMenuBar() {
    mainMenuBar = menuBar();
    mainMenuBar->setObjectName(QStringLiteral("MenuBar1"));
    QMenu* fileMenu = mainMenuBar->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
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
        {"CheckUpdate",
         QStringLiteral("Check For Updates"),
         {},
         QAction::NoRole,
         &ControlPanelWindow::checkForUpdates},
        {"FileQuit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), QAction::QuitRole,
         &ControlPanelWindow::quitFromMenu},
    };
    for (const Item& item : items) {
        QAction* action = fileMenu->addAction(item.text);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.shortcut);
        // The commands also work while the IR panel is in front.
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setMenuRole(item.role);
        connect(action, &QAction::triggered, this, item.handler);
    }
}

QAction* ControlPanelWindow::menuItem(const QString& name) const {
    return mainMenuBar->findChild<QAction*>(name);
}

void ControlPanelWindow::showAbout() {
    if (!mAboutWindow) {
        mAboutWindow = new AboutWindow(mPictures, this);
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

void ControlPanelWindow::quitFromMenu() {
    close();
}
