#pragma once

#include <QDialog>

class Pictures;
class QLabel;
class PictureCanvas;

// Who made the panel, and its version. Any key released or mouse pressed in it closes it.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(Pictures& pictures, QWidget* parent = nullptr);

    QLabel* titleLabel;
    QLabel* versionLabel;
    PictureCanvas* logo;
    QLabel* copyrightLabel;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
