// The menu bar of the main window and its four commands.

#include "device/PanelSession.h"
#include "gui/AboutWindow.h"
#include "gui/IRControl.h"
#include "gui/UpdateCheck.h"
#include "gui/Window1.h"
#include "model/ControlPanel.h"

#include <QMenuBar>

namespace {
const QString kOpenIR = QStringLiteral("Open IR Control Window");
const QString kCloseIR = QStringLiteral("Close IR Control Window");
} // namespace

void Window1::buildMenuBar() {
    MenuBar1 = menuBar();
    MenuBar1->setObjectName(QStringLiteral("MenuBar1"));
    QMenu* fileMenu = MenuBar1->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    struct Item {
        const char* name;
        QString text;
        QKeySequence shortcut;
        QAction::MenuRole role;
        void (Window1::*handler)();
    };
    // Ctrl stands for Command on macOS.
    const Item items[] = {
        {"About", QStringLiteral("About Tavrel"), {}, QAction::AboutRole, &Window1::_About_Action},
        {"OpenIR", kOpenIR, QKeySequence(Qt::CTRL | Qt::Key_I), QAction::NoRole,
         &Window1::_OpenIR_Action},
        {"CheckUpdate",
         QStringLiteral("Check For Updates"),
         {},
         QAction::NoRole,
         &Window1::_CheckUpdate_Action},
        {"FileQuit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), QAction::QuitRole,
         &Window1::_FileQuit_Action},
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

QAction* Window1::menuItem(const QString& name) const {
    return MenuBar1->findChild<QAction*>(name);
}

void Window1::_About_Action() {
    if (!mAboutWindow) {
        mAboutWindow = new AboutWindow(mPictures, this);
        mAboutWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    mPanel.session().platform().dialogs.showModal(mAboutWindow);
}

void Window1::_OpenIR_Action() {
    // Decided by what the operator sees, not by the item's text: learning mode opens the panel
    // without changing the text.
    IRControl* panel = openIRControl();
    if (panel && panel->isVisible()) {
        panel->hide();
        menuItem(QStringLiteral("OpenIR"))->setText(kOpenIR);
        return;
    }
    irControl()->show();
    menuItem(QStringLiteral("OpenIR"))->setText(kCloseIR);
}

void Window1::IRControl_Close() {
    // The item must not offer to close a panel that is gone.
    menuItem(QStringLiteral("OpenIR"))->setText(kOpenIR);
}

void Window1::_CheckUpdate_Action() {
    UpdateCheck::fromMenu(mPanel.session().platform().dialogs, mPictures, mUpdates);
}

void Window1::_FileQuit_Action() {
    close();
}
