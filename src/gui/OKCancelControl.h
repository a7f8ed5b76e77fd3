#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// The two buttons at the foot of a dialog: a cancel button on the left and an action button on
// the right. The owner chooses both captions before the pair opens (in its layout or when it
// hears aboutToOpen) and hears of the presses through cancelPressed and actionPressed. Return
// presses the action button, Escape the cancel button.
class OKCancelControl : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{212, 54};

    explicit OKCancelControl(QWidget* parent = nullptr);

    // Raises aboutToOpen, then puts the captions on the buttons and enables the action button.
    // The pair opens once: when its owner opens it, or else when it is first shown.
    void open();

    bool isActionButtonEnabled() const;
    void setActionButtonEnabled(bool enabled);

    // Applied when the pair opens; later changes do not reach the buttons.
    void setActionButtonText(const QString& text) { mActionButtonText = text; }
    void setCancelButtonText(const QString& text) { mCancelButtonText = text; }

signals:
    void cancelPressed();
    void actionPressed();
    void aboutToOpen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* mCancelButton;
    QPushButton* mActionButton;
    QString mActionButtonText = QStringLiteral("OK");
    QString mCancelButtonText = QStringLiteral("Cancel");
    bool mOpened = false;
};
