#pragma once

#include <QDialog>

class Dialogs;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class RemotePanelService;

// The remote panel as the operator switches it: on or off, its port, the addresses to open on
// a phone with their QR codes, a new access key, and plain HTTP or https with the operator's
// own certificate. It shows the service as it is after every
// change and keeps nothing of its own.
class RemotePanelWindow : public QDialog {
    Q_OBJECT

public:
    RemotePanelWindow(RemotePanelService& service, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void showService();
    void showAddresses();
    void switchClicked(bool on);
    void portEdited();
    void askForNewKey();
    void showLink();
    void chooseCertificateFiles();

    RemotePanelService& mService;
    Dialogs& mDialogs;
    QCheckBox* mSwitch;
    QSpinBox* mPort;
    QLabel* mProblem;
    QWidget* mAddresses;
    QVBoxLayout* mAddressRows;
    QLabel* mKeyNote;
    QPushButton* mNewKey;
    QLabel* mWarning;
    QLabel* mCertificate;
    QPushButton* mUseHttps;
    QPushButton* mUsePlainHttp;
};
