/*
 * A dialog that shows and changes the remote panel service: the switch, the port, any problem,
 * each page address with its QR code, a note when the access key is no longer known, and the plain
 * HTTP or HTTPS link with its certificate. Each control hands its change to the service. The
 * service's changed signal runs showService, which rebuilds the whole view from the service's
 * state and then resizes the window to fit.
 */
#include "gui/RemotePanelWindow.h"

#include "gui/QrCodePicture.h"
#include "platform/Dialogs.h"
#include "remote/CertificateFiles.h"
#include "remote/RemotePanelService.h"
#include "settings/SettingsRows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Big enough for a phone's camera across a desk, small enough for two addresses on screen.
constexpr int kModulePixels = 4;
// Wrapped sentences get this width rather than one long line.
constexpr int kTextWidth = 440;

// Shown when the service still holds a key fingerprint but no longer the key itself, so no address
// can be built.
const QString kNewKeyTitle = QStringLiteral("New Access Key");
const QString kKeyNotKept =
    QStringLiteral("For safety the access key is not kept. Make a new access key to show the "
                   "addresses again; pages that have the old key will need the new one.");

const QString kPlainHttpWarning = QStringLiteral(
    "Plain HTTP: anyone who can read the venue network's traffic can read the access key in the "
    "address and the pages' session cookie, and with either of them use the panel. Use HTTPS, or "
    "a network only the venue's staff can join.");
const QString kHttpsNote = QStringLiteral(
    "HTTPS: the link to the phones is encrypted. A browser warns about a self-signed certificate "
    "until it is trusted on that phone.");
const QString kPemFilter = QStringLiteral("PEM files (*.pem *.crt *.cer *.key);;All files (*)");

// A wrapped label at least kTextWidth wide. Plain text keeps text from the service, such as a
// problem, from being read as rich text.
QLabel* sentence(const char* name, const QString& spoken, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(spoken);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(kTextWidth);
    return label;
}
} // namespace

// A window with only a title and a close button requested on its title bar.
RemotePanelWindow::RemotePanelWindow(RemotePanelService& service, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mService(service), mDialogs(dialogs),
      mSwitch(new QCheckBox(QStringLiteral("Serve the panel on the network"), this)),
      mPort(new QSpinBox(this)), mAddresses(new QWidget(this)),
      mAddressRows(new QVBoxLayout(mAddresses)),
      mNewKey(new QPushButton(QStringLiteral("New Access Key\u2026"), this)),
      mUseHttps(new QPushButton(QStringLiteral("Use HTTPS\u2026"), this)),
      mUsePlainHttp(new QPushButton(QStringLiteral("Use Plain HTTP"), this)) {
    setObjectName(QStringLiteral("RemotePanelWindow"));
    setWindowTitle(QStringLiteral("Remote Panel"));

    mSwitch->setObjectName(QStringLiteral("ServePanel"));
    mSwitch->setAccessibleName(QStringLiteral("Serve the panel on the network"));
    mPort->setObjectName(QStringLiteral("Port"));
    mPort->setAccessibleName(QStringLiteral("Port"));
    // The spin box takes only ports inside the service's range.
    mPort->setRange(RemotePanelService::kLowestPort, RemotePanelService::kHighestPort);
    // A port half typed is not one to serve on.
    mPort->setKeyboardTracking(false);
    mProblem = sentence("Problem", QStringLiteral("Why the panel is not served"), {}, this);
    mAddresses->setObjectName(QStringLiteral("Addresses"));
    mAddresses->setAccessibleName(QStringLiteral("Addresses to open on a phone"));
    mAddressRows->setContentsMargins(0, 0, 0, 0);
    mKeyNote = sentence("KeyNote", QStringLiteral("Why no address is shown"), {}, this);
    mNewKey->setObjectName(QStringLiteral("NewAccessKey"));
    mNewKey->setAccessibleName(QStringLiteral("Make a new access key"));
    // With autoDefault off, none of these buttons becomes the dialog's default, so Return, as when
    // ending a port edit, presses none of them.
    mNewKey->setAutoDefault(false);
    mWarning = sentence("PlainHttpWarning", QStringLiteral("Warning"), kPlainHttpWarning, this);
    mCertificate = sentence("Certificate", QStringLiteral("The certificate in use"), {}, this);
    mUseHttps->setObjectName(QStringLiteral("UseHttps"));
    mUseHttps->setAccessibleName(QStringLiteral("Use HTTPS with a certificate and its key"));
    mUseHttps->setAutoDefault(false);
    mUsePlainHttp->setObjectName(QStringLiteral("UsePlainHttp"));
    mUsePlainHttp->setAccessibleName(QStringLiteral("Use plain HTTP"));
    mUsePlainHttp->setAutoDefault(false);

    auto* portLabel = new QLabel(QStringLiteral("Port:"), this);
    portLabel->setObjectName(QStringLiteral("PortLabel"));
    portLabel->setAccessibleName(QStringLiteral("Port"));
    portLabel->setBuddy(mPort);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(portLabel);
    portRow->addWidget(mPort);
    portRow->addStretch(1);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(mNewKey);
    keyRow->addStretch(1);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(mUseHttps);
    linkRow->addWidget(mUsePlainHttp);
    linkRow->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    // The window cannot shrink below what the layout needs, so adjustSize settles it after parts
    // are shown or hidden.
    whole->setSizeConstraint(QLayout::SetMinimumSize);
    whole->addWidget(mSwitch);
    whole->addLayout(portRow);
    whole->addWidget(mProblem);
    whole->addWidget(mAddresses);
    whole->addWidget(mKeyNote);
    whole->addLayout(keyRow);
    whole->addWidget(mWarning);
    whole->addWidget(mCertificate);
    whole->addLayout(linkRow);

    // clicked rather than toggled, so setChecked from showService does not feed back into the
    // service.
    connect(mSwitch, &QCheckBox::clicked, this, &RemotePanelWindow::switchClicked);
    // With keyboard tracking off, this runs when Return is pressed or the box loses focus, not on
    // each digit.
    connect(mPort, &QSpinBox::editingFinished, this, &RemotePanelWindow::portEdited);
    connect(mNewKey, &QPushButton::clicked, this, &RemotePanelWindow::askForNewKey);
    connect(mUseHttps, &QPushButton::clicked, this, &RemotePanelWindow::chooseCertificateFiles);
    // The outcome reaches the window through the service's changed signal.
    connect(mUsePlainHttp, &QPushButton::clicked, &service, &RemotePanelService::usePlainHttp);
    connect(&service, &RemotePanelService::changed, this, &RemotePanelWindow::showService);
    // Fills the window once, before the service has changed anything.
    showService();
}

void RemotePanelWindow::showService() {
    const RemotePanelRow& setting = mService.setting();
    mSwitch->setChecked(setting.enabled);
    // Not while the operator is typing a port: editing it ends in a change of its own.
    if (!mPort->hasFocus())
        mPort->setValue(setting.port);
    mProblem->setText(mService.problem());
    mProblem->setVisible(!mService.problem().isEmpty());
    // Laid out only while shown, so it holds no text while hidden.
    const bool keyUnknown = mService.key().isEmpty() && !setting.keyFingerprint.isEmpty();
    mKeyNote->setText(keyUnknown ? kKeyNotKept : QString());
    mKeyNote->setVisible(keyUnknown);
    showAddresses();
    showLink();
    // Rows may have been added or removed, so the window is resized to its new contents.
    adjustSize();
}

void RemotePanelWindow::showLink() {
    // Three cases: plain HTTP shows the warning and hides the certificate line; HTTPS with a null
    // certificate names the file; otherwise the subject and expiry date are given.
    const bool secure = mService.isSecure();
    mWarning->setText(secure ? kHttpsNote : kPlainHttpWarning);
    const QSslCertificate& certificate = mService.certificate();
    // Files that could not be loaded at start are named instead; the problem says what is wrong.
    const QString shown =
        !secure ? QString()
        : certificate.isNull()
            ? QStringLiteral("Certificate file: %1").arg(mService.setting().certificateFile)
            : QStringLiteral("Certificate: %1, valid until %2")
                  .arg(certificate.subjectDisplayName(),
                       CertificateFiles::dateText(certificate.expiryDate()));
    mCertificate->setText(shown);
    mCertificate->setVisible(secure);
    // Switching to plain HTTP only makes sense while HTTPS is in use.
    mUsePlainHttp->setEnabled(secure);
}

void RemotePanelWindow::showAddresses() {
    // takeAt only detaches an item, so both the label and the layout item are deleted here, until
    // the layout is empty.
    while (QLayoutItem* row = mAddressRows->takeAt(0)) {
        delete row->widget();
        delete row;
    }
    // Rows are numbered from 1 in the names; the second address gets "Address2" and "QrCode2".
    int number = 0;
    for (const QUrl& address : mService.pageAddresses()) {
        ++number;
        const QString text = address.toString();
        auto* shown = new QLabel(text, mAddresses);
        shown->setObjectName(QStringLiteral("Address%1").arg(number));
        shown->setAccessibleName(QStringLiteral("Address %1").arg(number));
        shown->setTextFormat(Qt::PlainText);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        auto* code = new QLabel(mAddresses);
        code->setObjectName(QStringLiteral("QrCode%1").arg(number));
        code->setAccessibleName(QStringLiteral("QR code of address %1").arg(number));
        // A text that does not fit a QR code gives a null image, and so an empty label.
        code->setPixmap(QPixmap::fromImage(QrCodePicture::of(text, kModulePixels)));
        mAddressRows->addWidget(shown);
        mAddressRows->addWidget(code);
    }
    // The whole block is hidden when the service has no address to show.
    mAddresses->setVisible(number > 0);
}

// showService sets the box again from the service's setting, so it shows what the service holds,
// not just the click.
void RemotePanelWindow::switchClicked(bool on) {
    mService.setEnabled(on);
    // Switching to what already is changes nothing and says nothing.
    showService();
}

// Runs after every finished edit, even one that leaves the value as it was.
void RemotePanelWindow::portEdited() {
    mService.setPort(mPort->value());
    // A port refused leaves the one in use on show.
    mPort->setValue(mService.setting().port);
}

// The default answer is No, so Return alone makes no new key; only Yes replaces it.
void RemotePanelWindow::askForNewKey() {
    const Dialogs::Answer answer = mDialogs.question(
        kNewKeyTitle,
        QStringLiteral("A new access key disconnects every page that uses the old one. Make a new "
                       "key?"),
        Dialogs::Answer::No);
    if (answer == Dialogs::Answer::Yes)
        mService.newAccessKey();
}

// Asks for the certificate, then its key. Cancelling either choice stops with nothing changed. A
// problem returned by useHttps is shown in a message; on success the new link appears through the
// changed signal.
void RemotePanelWindow::chooseCertificateFiles() {
    const std::optional<QString> certificateFile =
        mDialogs.chooseOpenFile(QStringLiteral("Certificate File (PEM)"), kPemFilter);
    if (!certificateFile)
        return;
    const std::optional<QString> keyFile =
        mDialogs.chooseOpenFile(QStringLiteral("Private Key File (PEM)"), kPemFilter);
    if (!keyFile)
        return;
    const QString problem = mService.useHttps(*certificateFile, *keyFile);
    if (!problem.isEmpty())
        mDialogs.message(problem);
}
