#include "gui/BevelButton.h"

#include "model/ButtonControl.h"

#include <QMenu>

BevelButton::BevelButton(ButtonControl& control, QWidget* parent)
    : QToolButton(parent), mControl(control) {
    setObjectName(control.objectName());
    // Checkable so that the face shows the control's pressed state.
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (!control.menuRows().isEmpty()) {
        mMenu = new QMenu(this);
        for (const QString& row : control.menuRows())
            mMenu->addAction(row);
        setMenu(mMenu);
        setPopupMode(QToolButton::InstantPopup);
        connect(mMenu, &QMenu::triggered, this, [this](QAction* row) {
            mControl.chooseMenuRow(static_cast<int>(mMenu->actions().indexOf(row)));
        });
    }
    connect(this, &QAbstractButton::clicked, &control, &ButtonControl::click);
    connect(&control, &ButtonControl::changed, this, &BevelButton::follow);
    connect(&control, &ButtonControl::drawNow, this, [this] { repaint(); });
    follow();
}

void BevelButton::follow() {
    setChecked(mControl.value());
    // A button that was never hidden is shown with its window, not by itself before it.
    if (isHidden() == mControl.isVisible())
        setVisible(mControl.isVisible());
    setEnabled(mControl.isEnabled());
}

void BevelButton::nextCheckState() {
    // The control decides, once the click reaches it.
}

bool BevelButton::value() const {
    return mControl.value();
}

void BevelButton::setValue(bool pressed) {
    mControl.setValue(pressed);
}

int BevelButton::menuValue() const {
    return mControl.menuValue();
}

void BevelButton::setMenuValue(int row) {
    mControl.setMenuValue(row);
}

void BevelButton::push() {
    mControl.push();
}
