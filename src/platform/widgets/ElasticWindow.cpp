#include "platform/widgets/ElasticWindow.h"

#include <QEvent>
#include <QLayout>

namespace {
// Small enough for any screen, large enough that the operator can still find the window.
constexpr QSize minimumWindowSize(64, 64);
// Qt's own ceiling for widget sizes is 16777215, but no screen wall comes near this.
constexpr QSize maximumWindowSize(32000, 32000);
} // namespace

ElasticWindow::ElasticWindow(QSize designSize, QWidget* parent)
    : QMainWindow(parent), mCanvas(new QWidget(this)), mScaler(mCanvas, designSize) {
    setMinimumSize(minimumWindowSize);
    setMaximumSize(maximumWindowSize);
    mCanvas->resize(designSize);
    setCentralWidget(mCanvas);
    // The canvas is given its size by the main window's layout, so its own resize events are
    // the reliable moment to scale; the window's resize comes before the layout has moved it.
    mCanvas->installEventFilter(this);
    resize(designSize);
    mSizeSetHere = size();
}

void ElasticWindow::setVisible(bool visible) {
    if (visible && !mOpened) {
        mOpened = true;
        // A menu bar is usually added after construction, so its height is only known now.
        // A size the owner set (the one the operator left it at last time) is left alone.
        if (size() == mSizeSetHere)
            fitCanvasToDesign();
    }
    QMainWindow::setVisible(visible);
}

bool ElasticWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mCanvas && event->type() == QEvent::Resize)
        mScaler.rescale();
    return QMainWindow::eventFilter(watched, event);
}

void ElasticWindow::fitCanvasToDesign() {
    // Lay out menu bar and canvas for the present size even though nothing is on screen yet;
    // what the canvas misses of its design size is what the menu and status bars take.
    if (QLayout* frame = layout()) {
        frame->invalidate();
        frame->activate();
    }
    resize(size() + (mScaler.designSize() - mCanvas->size()));
}
