#include "gui/OKCancelControl.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

OKCancelControl::OKCancelControl(QWidget* parent)
    : QWidget(parent), mCancelButton(new QPushButton(this)), mActionButton(new QPushButton(this)) {
    resize(kDesignSize);
    mCancelButton->setObjectName(QStringLiteral("LeftButton"));
    mCancelButton->setGeometry(20, 14, 80, 20);
    mActionButton->setObjectName(QStringLiteral("RightButton"));
    mActionButton->setGeometry(112, 14, 80, 20);
    // Return must reach the action button even when another button of the dialog has the focus.
    mCancelButton->setAutoDefault(false);
    mActionButton->setAutoDefault(false);

    connect(mCancelButton, &QPushButton::clicked, this, &OKCancelControl::cancelPressed);
    connect(mActionButton, &QPushButton::clicked, this, &OKCancelControl::actionPressed);

    // The keys belong to the whole window the pair sits in, as the default and cancel buttons
    // of a dialog do. click() does nothing while the action button is disabled.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, mActionButton,
                &QPushButton::click);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, mCancelButton,
            &QPushButton::click);
}

void OKCancelControl::open() {
    if (mOpened)
        return;
    mOpened = true;
    emit aboutToOpen();
    mCancelButton->setText(mCancelButtonText);
    mCancelButton->setDefault(false);
    mActionButton->setText(mActionButtonText);
    mActionButton->setDefault(true);
    setActionButtonEnabled(true);
}

bool OKCancelControl::isActionButtonEnabled() const {
    return mActionButton->isEnabled();
}

void OKCancelControl::setActionButtonEnabled(bool enabled) {
    mActionButton->setEnabled(enabled);
}

void OKCancelControl::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}
