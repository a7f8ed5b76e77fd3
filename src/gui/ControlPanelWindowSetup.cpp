// The Control box of the main window: Reset, Setup, Quit and RS-232.

#include "device/PanelSession.h"
#include "gui/ControlPanelWindow.h"
#include "gui/SerialTextWindow.h"
#include "model/ButtonControl.h"
#include "model/ControlPanel.h"

#include <QMenu>
#include <QToolButton>

// Wires the Control box's buttons to the panel model and the window: Reset clicks the model's
// reset button, Quit runs the stored quit callback, RS-232 shows a modal serial text window, and
// Setup pops up a menu built from the model's setup rows.
void ControlPanelWindow::buildControlButtons() {
    connect(resetButton, &QToolButton::clicked, &mPanel.resetButton(), &ButtonControl::click);
    connect(quitButton, &QToolButton::clicked, this, &ControlPanelWindow::quit);
    connect(rs232Button, &QToolButton::clicked, this, &ControlPanelWindow::openRS232Window);

    auto* menu = new QMenu(setupButton);
    for (const QString& row : mPanel.setupButton().menuRows())
        menu->addAction(row);
    setupButton->setMenu(menu);
    setupButton->setPopupMode(QToolButton::InstantPopup);
    // The chosen row is passed as its index, which matches the order of menuRows().
    connect(menu, &QMenu::triggered, this, [this, menu](QAction* row) {
        // The port menu pops up where the Setup menu was.
        mPanel.setupAction(static_cast<int>(menu->actions().indexOf(row)),
                           setupButton->mapToGlobal(QPoint(0, 0)));
    });
}

void ControlPanelWindow::quit() {
    mQuit();
}

void ControlPanelWindow::openRS232Window() {
    SerialTextWindow window(mPanel, this);
    mPanel.session().platform().dialogs.showModal(&window);
}
