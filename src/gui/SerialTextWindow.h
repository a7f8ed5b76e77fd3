#pragma once

#include <QDialog>

class ControlPanel;
class QLabel;
class QLineEdit;
class QPushButton;

// Sends whatever the operator types to the Kelvane, unchanged: for testing, and for what the
// panel has no button for.
class SerialTextWindow : public QDialog {
    Q_OBJECT

public:
    explicit SerialTextWindow(ControlPanel& panel, QWidget* parent = nullptr);

    QLabel* prompt;
    QLineEdit* hiddenField;
    QLineEdit* commandField;
    QPushButton* sendButton;

    void send();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ControlPanel& mPanel;
};
