/*
 * A fixed-size dialog that asks what an exported scenes file carries besides the scenes: the
 * stored device state and the chosen serial port, as two check boxes that start unchecked. The
 * caller shows it modally, checks that it was accepted, and then reads parts().
 */
#include "gui/ExportScenesOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExportScenesOptions::ExportScenesOptions(QWidget* parent)
    : QDialog(parent),
      mDeviceState(new QCheckBox(QStringLiteral("Include the stored device state"), this)),
      mSerialPort(new QCheckBox(QStringLiteral("Include the chosen serial port"), this)) {
    setObjectName(QStringLiteral("ExportScenesOptions"));
    setWindowTitle(QStringLiteral("Export Scenes"));
    auto* note = new QLabel(QStringLiteral("The file holds every scene. It may also hold:"), this);
    note->setObjectName(QStringLiteral("ExportNote"));
    mDeviceState->setObjectName(QStringLiteral("IncludeDeviceState"));
    mSerialPort->setObjectName(QStringLiteral("IncludeSerialPort"));
    // OK accepts and Cancel rejects, which sets the result the caller reads.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ExportButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ExportOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ExportCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(mDeviceState);
    layout->addWidget(mSerialPort);
    layout->addWidget(buttons);
    // Nothing to stretch: the dialog is as large as its texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Device state first, serial port second; the boxes are read whether or not the dialog was
// accepted.
ScenePanel::ExportParts ExportScenesOptions::parts() const {
    return {mDeviceState->isChecked(), mSerialPort->isChecked()};
}
