#include "gui/IRControlWindow.h"

#include "gui/ClickableCanvas.h"
#include "gui/ControlPanelWindow.h"
#include "gui/Pictures.h"
#include "model/IRPanel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {
struct Key {
    const char* name;
    Picture normal;
    Picture pressed;
    QPoint place;
};
// By index; the number sent for a key is its index plus one, in hexadecimal.
const std::array<Key, IRControlWindow::kButtonCount> kKeys = {{
    {"Up", Picture::upKey, Picture::upKeyPressed, {28, 74}},
    {"Select", Picture::selectKey, Picture::selectKeyPressed, {161, 74}},
    {"Down", Picture::downKey, Picture::downKeyPressed, {294, 74}},
    {"Power", Picture::powerKey, Picture::powerKeyPressed, {28, 174}},
    {"Pause", Picture::pauseKey, Picture::pauseKeyPressed, {161, 174}},
    {"Eject", Picture::ejectKey, Picture::ejectKeyPressed, {294, 174}},
    {"Reverse", Picture::reverseKey, Picture::reverseKeyPressed, {28, 274}},
    {"Play", Picture::playKey, Picture::playKeyPressed, {161, 274}},
    {"Forward", Picture::forwardKey, Picture::forwardKeyPressed, {294, 274}},
    {"Previous", Picture::previousKey, Picture::previousKeyPressed, {28, 374}},
    {"Stop", Picture::stopKey, Picture::stopKeyPressed, {161, 374}},
    {"Next", Picture::nextKey, Picture::nextKeyPressed, {294, 374}},
}};
constexpr QSize kKeySize(100, 60);

// Between the main window's right edge and the panel.
constexpr int kGapToMainWindow = 10;

const QColor kFrameColour(0x00, 0x33, 0x99);
constexpr int kFrameMargin = 10;
constexpr qreal kFrameCornerRadius = 15 / 2.0;
} // namespace

IRControlWindow::IRControlWindow(ControlPanelWindow& main, IRPanel& ir, Pictures& pictures)
    : ElasticWindow(kDesignSize, &main), mMain(main), mIR(ir), mPictures(pictures) {
    setObjectName(QStringLiteral("IRControl"));
    setWindowTitle(QStringLiteral("IR Control Panel"));
    // A floating panel that stays in front of the main window, with all the usual buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Closing ends this panel; the next use builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // Assistive tools name the pop-up by its label.
    deviceLabel->setBuddy(deviceMenu);
    fillDeviceMenu();
    open();
}

void IRControlWindow::buildControls() {
    QWidget* canvas = this->canvas();
    deviceLabel = new QLabel(QStringLiteral("Device:"), canvas);
    deviceLabel->setObjectName(QStringLiteral("Label1"));
    deviceLabel->setGeometry(89, 24, 70, 20);
    deviceMenu = new QComboBox(canvas);
    deviceMenu->setObjectName(QStringLiteral("Device"));
    deviceMenu->setGeometry(160, 23, 189, 20);

    for (int i = 0; i < kButtonCount; ++i) {
        const Key& key = kKeys[static_cast<size_t>(i)];
        auto* button = new ClickableCanvas(canvas);
        button->setObjectName(QStringLiteral("ControlButton%1").arg(i));
        button->setAccessibleName(QString::fromLatin1(key.name));
        button->setGeometry(QRect(key.place, kKeySize));
        button->onMouseDown([this, i](ClickableCanvas*) { return keyPressed(i); });
        connect(button, &ClickableCanvas::action, this, [this, i] { keyAction(i); });
        connect(button, &ClickableCanvas::released, this, [this, i] { keyReleased(i); });
        connect(button, &ClickableCanvas::paint, this,
                [this, i](ClickableCanvas*, QPainter& g) { paintKey(i, g); });
        keys[static_cast<size_t>(i)] = button;
    }

    learnTimer = &mIR.learnTimer();
}

void IRControlWindow::fillDeviceMenu() {
    deviceMenu->addItems(IRPanel::kDevices);
    // Bound once filled: filling selects the first row, which is not the operator's choice.
    connect(deviceMenu, &QComboBox::currentIndexChanged, &mIR, &IRPanel::setDeviceRow);
    connect(&mIR, &IRPanel::changed, this,
            [this] { deviceMenu->setCurrentIndex(mIR.deviceRow()); });
}

void IRControlWindow::open() {
    // The panel starts on the source last chosen on the main window (none: -1).
    mIR.opened();
    deviceMenu->setCurrentIndex(mIR.deviceRow());
    placeBeside(mMain);
    for (size_t i = 0; i < kKeys.size(); ++i) {
        keyFaces[0][i] = mPictures.get(kKeys[i].normal);
        keyFaces[1][i] = mPictures.get(kKeys[i].pressed);
    }
    update();
}

void IRControlWindow::placeBeside(const QWidget& main) {
    const QRect mainFrame = main.frameGeometry();
    const QRect mainInside = main.geometry();
    // The panel's own frame is not known before it is shown; the main window's is the best
    // guess of what the window manager will add.
    const QMargins decoration(
        mainInside.left() - mainFrame.left(), mainInside.top() - mainFrame.top(),
        mainFrame.right() - mainInside.right(), mainFrame.bottom() - mainInside.bottom());
    const QRect beside(QPoint(mainFrame.right() + 1 + kGapToMainWindow, mainFrame.top()),
                       size().grownBy(decoration));
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (std::any_of(screens.begin(), screens.end(), [&beside](const QScreen* screen) {
            return screen->availableGeometry().contains(beside);
        })) {
        move(beside.topLeft());
        return;
    }
    // Off the edge of the screen the operator could reach neither its keys nor its close box.
    const QScreen* screen = main.screen();
    if (!screen) {
        move(beside.topLeft());
        return;
    }
    const QRect room = screen->availableGeometry();
    move(qBound(room.left(), beside.left(), room.right() + 1 - beside.width()),
         qBound(room.top(), beside.top(), room.bottom() + 1 - beside.height()));
}

void IRControlWindow::closeEvent(QCloseEvent* event) {
    mIR.closed();
    event->accept();
    emit closed(this);
}

QRect IRControlWindow::frameRect() const {
    return QRect(kFrameMargin, kFrameMargin, width() - 2 * kFrameMargin,
                 height() - 2 * kFrameMargin);
}

int IRControlWindow::frameBorderWidth() const {
    // 5 at the design width, growing with the window.
    return width() * 5 / kDesignSize.width();
}

void IRControlWindow::paintFrame(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kFrameColour, frameBorderWidth()));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(frameRect()), kFrameCornerRadius, kFrameCornerRadius);
}

void IRControlWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    paintFrame(g);
}

bool IRControlWindow::keyPressed(int) {
    return false;
}

void IRControlWindow::keyAction(int index) {
    mIR.keyAction(index);
    keys[static_cast<size_t>(index)]->update();
}

void IRControlWindow::keyReleased(int index) {
    keys[static_cast<size_t>(index)]->update();
}

void IRControlWindow::paintKey(int index, QPainter& g) {
    const ClickableCanvas* button = keys[static_cast<size_t>(index)];
    const QPixmap& face = keyFaces[button->mouseIsDown ? 1 : 0][static_cast<size_t>(index)];
    // A missing picture leaves the key blank; it still works.
    if (face.isNull())
        return;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawPixmap(button->rect(), face);
}
