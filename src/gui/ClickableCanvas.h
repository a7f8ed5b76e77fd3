#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class QPainter;

// A canvas that acts on the mouse press, not on the release: the IR panel's keys must reach the
// device the moment the operator presses them, as on the remote control they stand for. The
// owner draws it (paint) and hears about the press and the release. From the keyboard it is a
// button: it takes the focus, and Space or Return press it like the mouse.
class ClickableCanvas : public QWidget {
    Q_OBJECT

public:
    explicit ClickableCanvas(QWidget* parent = nullptr);

    // True from a press on the canvas until the mouse is released.
    bool mouseIsDown = false;
    // A picture the owner may keep here; the canvas does not draw it by itself.
    QPixmap picture;

    // Raised first on a press; returning true means the owner has dealt with the press, and
    // action is not raised. A signal cannot answer, so this one event is a handler.
    void onMouseDown(std::function<bool(ClickableCanvas*)> handler) {
        mMouseDown = std::move(handler);
    }

    // A press and its release, as a click would make them.
    void click();

signals:
    void action(ClickableCanvas* canvas);
    void released(ClickableCanvas* canvas);
    void paint(ClickableCanvas* canvas, QPainter& g);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void press();
    void release();

    std::function<bool(ClickableCanvas*)> mMouseDown;
};
