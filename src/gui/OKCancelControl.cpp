#include "gui/OKCancelControl.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

OKCancelControl::OKCancelControl(QWidget* parent)
    : QWidget(parent), LeftButton(new QPushButton(this)), RightButton(new QPushButton(this)) {
    resize(kDesignSize);
    LeftButton->setObjectName(QStringLiteral("LeftButton"));
    LeftButton->setGeometry(20, 14, 80, 20);
    RightButton->setObjectName(QStringLiteral("RightButton"));
    RightButton->setGeometry(112, 14, 80, 20);
    // Return must reach the action button even when another button of the dialog has the focus.
    LeftButton->setAutoDefault(false);
    RightButton->setAutoDefault(false);

    connect(LeftButton, &QPushButton::clicked, this, &OKCancelControl::CancelAction);
    connect(RightButton, &QPushButton::clicked, this, &OKCancelControl::OKAction);

    // The keys belong to the whole window the pair sits in, as the default and cancel buttons
    // of a dialog do. click() does nothing while the action button is disabled.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, RightButton,
                &QPushButton::click);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, LeftButton,
            &QPushButton::click);
}

void OKCancelControl::open() {
    if (mOpened)
        return;
    mOpened = true;
    emit Open();
    LeftButton->setText(CancelButtonText);
    LeftButton->setDefault(false);
    RightButton->setText(ActionButtonText);
    RightButton->setDefault(true);
    setActionButtonEnabled(true);
}

bool OKCancelControl::ActionButtonEnabled() const {
    return RightButton->isEnabled();
}

void OKCancelControl::setActionButtonEnabled(bool enabled) {
    RightButton->setEnabled(enabled);
}

void OKCancelControl::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}
