#pragma once

#include <QDialog>

class ControlPanel;
class QLabel;
class QLineEdit;
class QPushButton;

// Sends whatever the operator types to the Kelvane, unchanged: for testing, and for what the
// panel has no button for.
class SerialText : public QDialog {
    Q_OBJECT

public:
    explicit SerialText(ControlPanel& panel, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* TextField1;
    QLineEdit* MyText;
    QPushButton* PushButton1;

    void PushButton1_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ControlPanel& mPanel;
};
