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
// operator passes over this build. What it says is in gui/UpdaterTexts.h.
class UpdaterWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kDesignSize{600, 366};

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
    static QString runningVersion();
    // The name the installer is saved under: the last segment of the URL's path when asked
    // for and when it is a plain file name, otherwise "MacInstaller.dmg".
    static QString downloadFileName(const QString& downloadUrl, bool useActualFilename);

    // Whether the operator chose Skip; read by the version check once the window has closed.
    bool skipped() const { return mSkipped; }

    // Shows how much of the installer has arrived.
    void transferProgressed(qint64 bytesReceived, qint64 bytesTotal);

    // The window's close box and the Escape key mean Cancel.
    void reject() override;

private:
    static constexpr char kDefaultFileName[] = "MacInstaller.dmg";

    // Captions the action button as the download, as the button pair opens.
    void captionButtons();
    void startDownload();
    void cancel();
    void skip();
    bool launchInstaller(const QString& file);

    void transferMetaDataChanged();
    void transferDataArrived();
    void transferFinished();
    void transferRedirected(const QUrl& target);
    // `file` is empty when the transfer delivered none.
    void transferCompleted(int httpStatus, const QString& file);
    // Writes what has arrived to the file; false when that took the download past its limits,
    // which stops it.
    bool takeArrivedData();
    qint64 allowedBytes() const;
    void showDownloadFailure(const char* text);
    void showInstallerNotOpened(const QString& file);
    // Ends a running transfer without a completion report and deletes what it had written.
    void stopDownload();
    void failDownload(const char* text);

    QLabel* mAppIcon;
    QLabel* mHeadline;
    QLabel* mYourVersionLabel;
    QLabel* mYourVersionText;
    QLabel* mNewVersionLabel;
    QLabel* mNewVersionText;
    QTextEdit* mChangeNotes;
    QLabel* mCheckLaterNote;
    QLabel* mDownloadNotice;
    QProgressBar* mProgressBar;
    QPushButton* mSkipButton;
    OKCancelControl* mDownloadOrCancel;
    QNetworkAccessManager* mNetwork;
    QTimer* mInactivityTimer;

    QString mDownloadUrl;
    QPixmap mLogo;
    QString mDownloadLocation;
    bool mUseActualFilename = false;
    bool mDownloadCanceled = false;
    bool mSkipped = false;
    QString mDownloadSignature;
    InstallerServices mInstaller;
    UpdateUrlPolicy mUrlPolicy{QUrl(UpdateDefaults::baseUrl())};
    QNetworkReply* mTransfer = nullptr;
    qint64 mReceived = 0;
    std::unique_ptr<QFile> mTargetFile;
};
