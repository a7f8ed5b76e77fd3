#include "gui/UpdaterWindow.h"

#include "gui/OKCancelControl.h"
#include "gui/UpdaterTexts.h"
#include "update/AppVersion.h"
#include "update/InstallerSignature.h"
#include "update/UpdateUrlPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

using namespace UpdaterTexts;

namespace {

// How far Qt may read from the network ahead of the file; the rest waits in the socket.
constexpr qint64 kReadAhead = 256 * 1024;

template <typename Control>
Control* place(Control* control, const char* name, const QRect& geometry) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QLabel* label(QWidget* window, const char* name, const QRect& geometry, const QString& text = {}) {
    QLabel* control = place(new QLabel(text, window), name, geometry);
    // Names and versions come from the server; as rich text a stray '<' would swallow them.
    control->setTextFormat(Qt::PlainText);
    return control;
}

QLabel* smallLabel(QWidget* window, const char* name, const QRect& geometry, const QString& text) {
    QLabel* control = label(window, name, geometry, text);
    control->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    control->setWordWrap(true);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QString withAppName(QString text, const QString& appName) {
    const QLatin1String placeholder("%AppName%");
    const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, placeholder.size(), appName);
    return text;
}

} // namespace

UpdaterWindow::UpdaterWindow(const QString& newVersion, const QString& changes,
                             const QString& downloadUrl, const QString& appName,
                             const QPixmap& logo, const QString& downloadFolder,
                             bool useActualFilename, QWidget* parent)
    : QDialog(parent), mAppIcon(label(this, "AppIcon", {20, 14, 64, 64})),
      mHeadline(label(this, "UpdateLabel", {170, 14, 410, 20}, tr(kUpdateAvailable))),
      mYourVersionLabel(label(this, "StaticText2", {170, 40, 100, 20}, tr(kYourVersion))),
      mYourVersionText(label(this, "CurrentVersionText", {291, 40, 289, 20})),
      mNewVersionLabel(label(this, "StaticText3", {170, 63, 100, 20}, tr(kNewVersion))),
      mNewVersionText(label(this, "NewVersionText", {291, 63, 289, 20})),
      mChangeNotes(place(new QTextEdit(this), "ChangesArea", {20, 95, 560, 181})),
      mCheckLaterNote(smallLabel(this, "InfoLabel", {20, 281, 560, 18}, tr(kCheckAgainLater))),
      mDownloadNotice(
          smallLabel(this, "DownloadLabel", {20, 302, 250, 30}, tr(kQuitWhenDownloaded))),
      mProgressBar(place(new QProgressBar(this), "DownloadProgress", {20, 338, 250, 20})),
      mSkipButton(place(new QPushButton(tr(kSkipButton), this), "SkipButton", {296, 326, 80, 20})),
      mDownloadOrCancel(place(new OKCancelControl(this), "OKCancelControl1", {388, 311, 212, 55})),
      mNetwork(new QNetworkAccessManager(this)), mInactivityTimer(new QTimer(this)) {
    setWindowTitle(tr(kWindowTitle));
    setFixedSize(kDesignSize);
    setModal(true);

    // The logo fills the canvas whatever its own size and shape.
    mAppIcon->setScaledContents(true);
    QFont bold = mHeadline->font();
    bold.setBold(true);
    mHeadline->setFont(bold);
    mYourVersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mNewVersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mChangeNotes->setReadOnly(true);
    mChangeNotes->setFrameShape(QFrame::Box);
    mChangeNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mChangeNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mDownloadNotice->hide();
    mProgressBar->setRange(0, 100);
    mProgressBar->setValue(0);
    mProgressBar->hide();
    // Return belongs to Download, whichever button has the focus.
    mSkipButton->setAutoDefault(false);

    connect(mDownloadOrCancel, &OKCancelControl::aboutToOpen, this, &UpdaterWindow::captionButtons);
    connect(mDownloadOrCancel, &OKCancelControl::actionPressed, this,
            &UpdaterWindow::startDownload);
    connect(mDownloadOrCancel, &OKCancelControl::cancelPressed, this, &UpdaterWindow::cancel);
    connect(mSkipButton, &QPushButton::clicked, this, &UpdaterWindow::skip);
    mInactivityTimer->setSingleShot(true);
    connect(mInactivityTimer, &QTimer::timeout, this, [this] { failDownload(kStalledError); });

    mDownloadUrl = downloadUrl;
    mLogo = logo;
    if (!mLogo.isNull())
        mAppIcon->setPixmap(mLogo);
    mNewVersionText->setText(newVersion);
    // The notes are shown as they stand, line breaks included.
    mChangeNotes->setPlainText(changes);
    mDownloadLocation = downloadFolder.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                            : downloadFolder;
    mUseActualFilename = useActualFilename;
    mHeadline->setText(withAppName(mHeadline->text(), appName));
    mDownloadNotice->setText(withAppName(mDownloadNotice->text(), appName));

    // The window opens as it is built; it is shown modally right after.
    mDownloadOrCancel->open();
    mYourVersionText->setText(runningVersion());
}

UpdaterWindow::~UpdaterWindow() {
    stopDownload();
}

QString UpdaterWindow::runningVersion() {
    return AppVersion::running().text();
}

QString UpdaterWindow::downloadFileName(const QString& downloadUrl, bool useActualFilename) {
    if (useActualFilename) {
        // Decoded, so that an encoded separator cannot lead the file out of its folder.
        const QString segment = QUrl(downloadUrl).fileName(QUrl::FullyDecoded);
        const bool plainName =
            !segment.isEmpty() && segment != QLatin1String(".") && segment != QLatin1String("..") &&
            !segment.contains(QLatin1Char('/')) && !segment.contains(QLatin1Char('\\'));
        if (plainName)
            return segment;
    }
    return QLatin1String(kDefaultFileName);
}

void UpdaterWindow::setUpdateServer(const QString& serverAddress) {
    mUrlPolicy = UpdateUrlPolicy(QUrl(serverAddress));
}

bool UpdaterWindow::launchInstaller(const QString& file) {
    return mInstaller.open(file);
}

void UpdaterWindow::captionButtons() {
    mDownloadOrCancel->setActionButtonText(tr(kDownloadButton));
}

void UpdaterWindow::startDownload() {
    mProgressBar->show();
    mDownloadNotice->show();
    mDownloadOrCancel->setActionButtonEnabled(false);

    const QUrl url(mDownloadUrl);
    if (!mUrlPolicy.allows(url)) {
        showDownloadFailure(kInsecureError);
        return;
    }
    const QString target =
        QDir(mDownloadLocation).filePath(downloadFileName(mDownloadUrl, mUseActualFilename));
    // An older download of ours is replaced. The new file is created afresh, never opened
    // through a link or as a file someone else left in a shared folder, so that nobody but us
    // can change it between its check and its opening. Unbuffered, each piece goes to disk as
    // it arrives.
    QFile::remove(target);
    mTargetFile = std::make_unique<QFile>(target);
    if (!mTargetFile->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        mTargetFile.reset();
        showDownloadFailure(kNotFoundError);
        return;
    }

    UpdateUrlPolicy::routeDirectWhenLoopback(*mNetwork, url);
    mTransfer = mNetwork->get(UpdateUrlPolicy::request(url));
    mReceived = 0;
    // Left alone, Qt reads as fast as the server sends, however slowly the file takes it.
    mTransfer->setReadBufferSize(kReadAhead);
    connect(mTransfer, &QNetworkReply::metaDataChanged, this,
            &UpdaterWindow::transferMetaDataChanged);
    connect(mTransfer, &QNetworkReply::readyRead, this, &UpdaterWindow::transferDataArrived);
    connect(mTransfer, &QNetworkReply::downloadProgress, this, &UpdaterWindow::transferProgressed);
    connect(mTransfer, &QNetworkReply::redirected, this, &UpdaterWindow::transferRedirected);
    connect(mTransfer, &QNetworkReply::finished, this, &UpdaterWindow::transferFinished);
    mInactivityTimer->setInterval(mInstaller.inactivity);
    mInactivityTimer->start();
}

void UpdaterWindow::cancel() {
    mDownloadCanceled = true;
    stopDownload();
    QDialog::reject();
}

void UpdaterWindow::skip() {
    mSkipped = true;
    // A half-written installer is of no use to anyone, and the transfer would go on for nothing.
    stopDownload();
    QDialog::reject();
}

void UpdaterWindow::reject() {
    cancel();
}

void UpdaterWindow::transferProgressed(qint64 bytesReceived, qint64 bytesTotal) {
    // Qt reports a size the server did not announce as -1.
    const int percent =
        bytesTotal > 0 ? static_cast<int>(static_cast<double>(bytesReceived) / bytesTotal * 100.0)
                       : 0;
    mProgressBar->setValue(std::clamp(percent, 0, 100));
}

void UpdaterWindow::transferCompleted(int httpStatus, const QString& file) {
    if (httpStatus == 200 && !mDownloadCanceled) {
        if (file.isEmpty())
            return;
        if (!InstallerSignature::verifyFile(file, mDownloadSignature, mInstaller.publicKey)) {
            QFile::remove(file);
            showDownloadFailure(kVerifyError);
            return;
        }
        if (launchInstaller(file)) {
            mInstaller.quit(0);
            done(QDialog::Accepted);
            return;
        }
        // The installer is good, only nothing here could start it: the operator can, from where
        // it lies, so it is kept and the application stays.
        showInstallerNotOpened(file);
        return;
    }
    // An error page kept under the installer's name would only mislead.
    if (!file.isEmpty())
        QFile::remove(file);
    showDownloadFailure(kNotFoundError);
}

void UpdaterWindow::transferMetaDataChanged() {
    mInactivityTimer->start();
    // An installer announced past the ceiling is refused before its first byte.
    const QVariant announced = mTransfer->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > mInstaller.maxBytes)
        failDownload(kTooLargeError);
}

void UpdaterWindow::transferDataArrived() {
    takeArrivedData();
}

void UpdaterWindow::transferFinished() {
    mInactivityTimer->stop();
    if (!takeArrivedData())
        return;
    // A transfer cut off part-way, or a file we could not write, delivered no installer.
    const bool intact = mTransfer->error() == QNetworkReply::NoError &&
                        mTargetFile->error() == QFileDevice::NoError;
    const int status =
        intact ? mTransfer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    mTransfer->deleteLater();
    mTransfer = nullptr;
    const QString file = mTargetFile->fileName();
    mTargetFile->close();
    mTargetFile.reset();
    transferCompleted(status, file);
}

void UpdaterWindow::transferRedirected(const QUrl& target) {
    if (UpdateUrlPolicy::allowsRedirect(target))
        emit mTransfer->redirectAllowed();
    else
        failDownload(kInsecureError);
}

bool UpdaterWindow::takeArrivedData() {
    mInactivityTimer->start();
    const QByteArray arrived = mTransfer->readAll();
    mReceived += arrived.size();
    if (mReceived > allowedBytes()) {
        failDownload(kTooLargeError);
        return false;
    }
    mTargetFile->write(arrived);
    return true;
}

qint64 UpdaterWindow::allowedBytes() const {
    // Bytes past the length the server announced are not part of the file it described.
    const QVariant announced = mTransfer->header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() ? std::min(announced.toLongLong(), mInstaller.maxBytes)
                               : mInstaller.maxBytes;
}

void UpdaterWindow::showDownloadFailure(const char* text) {
    mDownloadNotice->setText(tr(text));
}

void UpdaterWindow::showInstallerNotOpened(const QString& file) {
    // The path is what the operator needs from this message, and the notice's own corner cannot
    // hold it: the advice to check later and the finished progress bar give it their room, up to
    // the Skip button.
    mCheckLaterNote->hide();
    mProgressBar->hide();
    mDownloadNotice->setGeometry(20, 281, 266, 85);
    mDownloadNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mDownloadNotice->setText(
        tr(kOpenError).arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
}

void UpdaterWindow::stopDownload() {
    mInactivityTimer->stop();
    if (!mTransfer)
        return;
    disconnect(mTransfer, nullptr, this, nullptr);
    mTransfer->abort();
    mTransfer->deleteLater();
    mTransfer = nullptr;
    const QString file = mTargetFile->fileName();
    mTargetFile->close();
    mTargetFile.reset();
    QFile::remove(file);
}

void UpdaterWindow::failDownload(const char* text) {
    stopDownload();
    showDownloadFailure(text);
}
