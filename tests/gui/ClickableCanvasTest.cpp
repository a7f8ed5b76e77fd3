/*
 * Pins down how ClickableCanvas tells its owner about a press, its release, or its end by
 * deactivation, and checks that only the owner's paint handler draws it. Recorder logs each
 * handler call in order together with mouseIsDown at that moment, so each test compares one list
 * of strings.
 */
#include "gui/ClickableCanvas.h"

#include "Printing.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// What the owner heard, with the canvas's MouseDwn at that moment.
struct Recorder {
    QStringList events;

    // With no answer, no MouseDown handler is installed. Otherwise the handler returns the given
    // answer, and true marks a press the owner handled, after which no Action follows.
    void attach(ClickableCanvas& canvas, std::optional<bool> mouseDownAnswer) {
        if (mouseDownAnswer) {
            canvas.onMouseDown([this, answer = *mouseDownAnswer](ClickableCanvas* c) {
                // The flag is logged as 1 or 0, as the expected lists show.
                events << QStringLiteral("MouseDown %1").arg(c->mouseIsDown);
                return answer;
            });
        }
        QObject::connect(&canvas, &ClickableCanvas::action, [this](ClickableCanvas* c) {
            events << QStringLiteral("Action %1").arg(c->mouseIsDown);
        });
        QObject::connect(&canvas, &ClickableCanvas::released, [this](ClickableCanvas* c) {
            events << QStringLiteral("MouseUp %1").arg(c->mouseIsDown);
        });
    }
};

TEST(ClickableCanvasTest, ThePressActsUnlessTheOwnerHandledItAndTheReleaseOnlyReportsIt) {
    struct Case {
        const char* name;
        std::optional<bool> mouseDownAnswer; // nothing: no MouseDown handler
        QStringList afterPress;
    };
    const Case cases[] = {
        {"no MouseDown handler", std::nullopt, {"Action 1"}},
        {"MouseDown returns false", false, {"MouseDown 1", "Action 1"}},
        {"MouseDown returns true", true, {"MouseDown 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickableCanvas canvas;
        canvas.resize(100, 60);
        canvas.show();
        Recorder owner;
        owner.attach(canvas, c.mouseDownAnswer);
        EXPECT_FALSE(canvas.mouseIsDown);

        QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(50, 30));
        EXPECT_TRUE(canvas.mouseIsDown);
        // The flag is already true when the handlers run, hence "1" in every press entry.
        EXPECT_EQ(owner.events, c.afterPress);

        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(50, 30));
        EXPECT_FALSE(canvas.mouseIsDown);
        // The release adds only MouseUp, logged with the flag already cleared, and never an
        // Action.
        EXPECT_EQ(owner.events, c.afterPress + QStringList{"MouseUp 0"});
    }
}

TEST(ClickableCanvasTest, APressWhoseWindowIsTakenAwayEndsThere) {
    ClickableCanvas canvas;
    canvas.resize(100, 60);
    canvas.show();
    Recorder owner;
    owner.attach(canvas, false);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(50, 30));

    // What the canvas gets when a message box opened by the press becomes the active window.
    QEvent deactivated(QEvent::WindowDeactivate);
    QApplication::sendEvent(&canvas, &deactivated);

    // Deactivation in the middle of a press ends it as a release would: the flag clears and
    // "MouseUp 0" is logged.
    EXPECT_FALSE(canvas.mouseIsDown);
    EXPECT_EQ(owner.events, (QStringList{"MouseDown 1", "Action 1", "MouseUp 0"}));
    // Deactivation without a press going on reports nothing.
    QApplication::sendEvent(&canvas, &deactivated);
    EXPECT_EQ(owner.events.size(), 3);
}

TEST(ClickableCanvasTest, TheOwnerPaintsTheCanvasAndMyPicIsNotDrawnByItself) {
    ClickableCanvas canvas;
    canvas.resize(20, 10);
    QPixmap red(20, 10);
    red.fill(Qt::red);
    canvas.picture = red;
    QObject::connect(&canvas, &ClickableCanvas::paint, [](ClickableCanvas* c, QPainter& g) {
        g.fillRect(QRect(0, 0, c->width() / 2, c->height()), Qt::blue);
    });

    // Filled transparent first, so any pixel nothing paints keeps alpha 0.
    QImage drawn(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    canvas.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());

    EXPECT_EQ(drawn.pixelColor(2, 5), QColor(Qt::blue));
    // The handler fills only x below 10, so pixel 17 stays transparent even though picture holds a
    // red pixmap.
    EXPECT_EQ(drawn.pixelColor(17, 5).alpha(), 0);
}

} // namespace
