#pragma once

#include "gui/InstallerServices.h"
#include "update/UpdateUrlPolicy.h"

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <memory>

class OKCancelControl;
class QFile;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

// "Update Information": offers a newer build with its change notes. Download fetches the
// installer with a progress bar and, once its signature checks out, opens it and ends the
// application; Cancel and Skip close the window, Skip telling the version check that the
// operator passes over this build.
class UpdaterWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{600, 366};
    static constexpr char kDefaultFileName[] = "MacInstaller.dmg";

    static constexpr char kUpdateMessage[] =
        QT_TR_NOOP("There is an update available for %AppName%.");
    static constexpr char kYourVersion[] = QT_TR_NOOP("Your Version:");
    static constexpr char kNewVersion[] = QT_TR_NOOP("New Version:");
    static constexpr char kUpdateAgain[] = QT_TR_NOOP(
        "If you are not ready to update now, you can check again later using File->Check for "
        "Updates.");
    static constexpr char kQuitUpdate[] =
        QT_TR_NOOP("%AppName% will quit and automatically start the installer when the download is "
                   "complete.");
    static constexpr char kDownloadError[] = QT_TR_NOOP(
        "The download file was not found.  Be sure it is located in the location specified in "
        "the XML file on the server.");
    static constexpr char kVerifyError[] = QT_TR_NOOP(
        "The downloaded installer could not be verified, so it was not opened and has been "
        "deleted.");
    static constexpr char kInsecureError[] =
        QT_TR_NOOP("The installer's address is not secure (https), so it was not downloaded.");
    static constexpr char kTooLargeError[] =
        QT_TR_NOOP("The download was stopped because the server sent more data than expected, "
                   "so it was not opened and has been deleted.");
    // "%1" is the installer's full path.
    static constexpr char kOpenError[] =
        QT_TR_NOOP("The installer was downloaded to %1 but could not be opened.  Open it yourself "
                   "to install the update.");
    static constexpr char kStalledError[] =
        QT_TR_NOOP("The download was stopped because the server stopped sending data, so it was "
                   "not opened and has been deleted.");

    // The arguments in the order the version check has them; an empty folder means the
    // temporary-files folder.
    UpdaterWindow(const QString& newVersion, const QString& changes, const QString& downloadUrl,
                  const QString& appName, const QPixmap& logo, const QString& downloadFolder,
                  bool useActualFilename, QWidget* parent = nullptr);
    ~UpdaterWindow() override;

    // Base64 of the installer's Ed25519 signature, from the update document.
    void setDownloadSignature(const QString& signature) { mDownloadSignature = signature; }
    void setInstallerServices(const InstallerServices& services) { mInstaller = services; }
    // The update server the offer came from; without it, the build's own.
    void setUpdateServer(const QString& serverAddress);

    // The running application's version: major.minor.bug.build.
    static QString FullVersion();
    // The name the installer is saved under: the last segment of the URL's path when asked
    // for and when it is a plain file name, otherwise "MacInstaller.dmg".
    static QString DownloadFileName(const QString& downloadUrl, bool useActualFilename);
    bool LaunchInstaller(const QString& file);

    // Set by the Skip button; read by the version check once the window has closed.
    bool Skip = false;

    void OKCancelControl1_Open();
    void OKCancelControl1_OKAction();
    void OKCancelControl1_CancelAction();
    void SkipButton_Action();
    void DownloadSocket_ReceiveProgress(qint64 bytesReceived, qint64 bytesTotal);
    // `file` is empty when the transfer delivered none.
    void DownloadSocket_DownloadComplete(int httpStatus, const QString& file);

    // The window's close box and the Escape key mean Cancel.
    void reject() override;

private:
    void DownloadSocket_MetaDataChanged();
    void DownloadSocket_ReadyRead();
    void DownloadSocket_Finished();
    void DownloadSocket_Redirected(const QUrl& target);
    // Writes what has arrived to the file; false when that took the download past its limits,
    // which stops it.
    bool takeArrivedData();
    qint64 allowedBytes() const;
    void showDownloadFailure(const char* text);
    void showInstallerNotOpened(const QString& file);
    // Ends a running transfer without a completion report and deletes what it had written.
    void stopDownload();
    void failDownload(const char* text);

    QLabel* AppIcon;
    QLabel* UpdateLabel;
    QLabel* StaticText2;
    QLabel* CurrentVersionText;
    QLabel* StaticText3;
    QLabel* NewVersionText;
    QTextEdit* ChangesArea;
    QLabel* InfoLabel;
    QLabel* DownloadLabel;
    QProgressBar* DownloadProgress;
    QPushButton* SkipButton;
    OKCancelControl* OKCancelControl1;
    QNetworkAccessManager* DownloadSocket;
    QTimer* mInactivityTimer;

    QString mDownloadURL;
    QPixmap mLogo;
    QString mDownloadLocation;
    bool mUseActualFilename = false;
    bool mDownloadCanceled = false;
    QString mDownloadSignature;
    InstallerServices mInstaller;
    UpdateUrlPolicy mUrlPolicy{QUrl(UpdateDefaults::baseUrl())};
    QNetworkReply* mTransfer = nullptr;
    qint64 mReceived = 0;
    std::unique_ptr<QFile> mTargetFile;
};
