#include "gui/PushableBevel.h"

#include "platform/Clock.h"

#include <QMenu>

PushableBevel::PushableBevel(Clock& clock, int buttonType, QWidget* parent)
    : QToolButton(parent), mClock(clock), mButtonType(buttonType) {
    // Every type is checkable so that Value is the checked state; nextCheckState decides how a
    // click changes it.
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QAbstractButton::clicked, this, [this] { emit Action(this); });
}

void PushableBevel::addMenuRow(const QString& text) {
    if (!mMenu) {
        mMenu = new QMenu(this);
        setMenu(mMenu);
        setPopupMode(QToolButton::InstantPopup);
        connect(mMenu, &QMenu::triggered, this, [this](QAction* row) {
            mMenuValue = static_cast<int>(mMenu->actions().indexOf(row));
            emit Action(this);
        });
    }
    mMenu->addAction(text);
}

void PushableBevel::nextCheckState() {
    switch (mButtonType) {
    case Momentary:
        setChecked(false);
        break;
    case Toggle:
        setChecked(!isChecked());
        break;
    case Sticky:
        setChecked(true);
        break;
    default:
        break;
    }
}

void PushableBevel::Push() {
    if (mButtonType == Momentary) {
        setChecked(true);
        repaint();
        // Held down for more than 30 ticks, counted from right after it was drawn pressed.
        mClock.waitForTicksAfter(mClock.ticks(), 30);
        setChecked(false);
    } else {
        // Toggle, sticky or any other type: as a click would leave it.
        nextCheckState();
    }
    emit Action(this);
}
