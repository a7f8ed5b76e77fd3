// The Control box of the main window: Reset, Setup, Quit and RS-232.

#include "device/PanelSession.h"
#include "gui/SerialText.h"
#include "gui/Window1.h"
#include "model/ButtonControl.h"
#include "model/ControlPanel.h"

#include <QMenu>
#include <QToolButton>

// Reset goes straight to the panel model's reset button; Setup gets a pop-up menu built from the
// model's setup rows.
void Window1::buildControlButtons() {
    connect(BevelButton21, &QToolButton::clicked, &mPanel.resetButton(), &ButtonControl::click);
    connect(BevelButton23, &QToolButton::clicked, this, &Window1::BevelButton23_Action);
    connect(BevelButton24, &QToolButton::clicked, this, &Window1::BevelButton24_Action);

    auto* menu = new QMenu(Setup);
    for (const QString& row : mPanel.setupButton().menuRows())
        menu->addAction(row);
    Setup->setMenu(menu);
    // A click opens the menu at once rather than running an action of the button itself.
    Setup->setPopupMode(QToolButton::InstantPopup);
    // A row's position in the menu is its index for setupAction, so the menu keeps the order of
    // menuRows.
    connect(menu, &QMenu::triggered, this, [this, menu](QAction* row) {
        // The port menu pops up where the Setup menu was.
        mPanel.setupAction(static_cast<int>(menu->actions().indexOf(row)),
                           Setup->mapToGlobal(QPoint(0, 0)));
    });
}

void Window1::BevelButton23_Action() {
    mQuit();
}

void Window1::BevelButton24_Action() {
    // The window lives only for this call, so it must be closed by the time showModal returns.
    SerialText window(mPanel, this);
    mPanel.session().platform().dialogs.showModal(&window);
}
