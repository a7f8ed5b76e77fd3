#pragma once

#include "model/ScenePanel.h"

#include <QDialog>

class QCheckBox;

// What an exported scenes file holds besides the scenes, chosen before it is written.
class ExportScenesOptions : public QDialog {
    Q_OBJECT

public:
    explicit ExportScenesOptions(QWidget* parent = nullptr);

    ScenePanel::ExportParts parts() const;

private:
    QCheckBox* mDeviceState;
    QCheckBox* mSerialPort;
};
