#include "gui/PushableBevel.h"

#include "model/ButtonControl.h"

#include <QMenu>

PushableBevel::PushableBevel(ButtonControl& control, QWidget* parent)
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
    connect(&control, &ButtonControl::changed, this, &PushableBevel::follow);
    connect(&control, &ButtonControl::drawNow, this, [this] { repaint(); });
    follow();
}

void PushableBevel::follow() {
    setChecked(mControl.value());
    // A button that was never hidden is shown with its window, not by itself before it.
    if (isHidden() == mControl.isVisible())
        setVisible(mControl.isVisible());
    setEnabled(mControl.isEnabled());
}

void PushableBevel::nextCheckState() {
    // The control decides, once the click reaches it.
}

bool PushableBevel::Value() const {
    return mControl.value();
}

void PushableBevel::setValue(bool pressed) {
    mControl.setValue(pressed);
}

int PushableBevel::MenuValue() const {
    return mControl.menuValue();
}

void PushableBevel::setMenuValue(int row) {
    mControl.setMenuValue(row);
}

void PushableBevel::Push() {
    mControl.push();
}
