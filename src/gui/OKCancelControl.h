#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// The two buttons at the foot of a dialog: a cancel button on the left and an action button on
// the right. The owner chooses both captions before the pair opens (in its layout or in its
// Open handler) and hears of the presses through CancelAction and OKAction. Return presses the
// action button, Escape the cancel button.
class OKCancelControl : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{212, 54};

    explicit OKCancelControl(QWidget* parent = nullptr);

    // Raises Open, then puts the captions on the buttons and enables the action button. The pair
    // opens once: when its owner opens it, or else when it is first shown.
    void open();

    bool ActionButtonEnabled() const;
    void setActionButtonEnabled(bool enabled);

    // Applied when the pair opens; later changes do not reach the buttons.
    QString ActionButtonText = QStringLiteral("OK");
    QString CancelButtonText = QStringLiteral("Cancel");

signals:
    void CancelAction();
    void OKAction();
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* LeftButton;
    QPushButton* RightButton;
    bool mOpened = false;
};
