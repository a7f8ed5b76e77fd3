/*
 * Tests the IR control panel that the main window opens: its layout of a Device pop-up and twelve
 * keys at design positions, the command each key sends for the chosen device, where the panel is
 * placed, keyboard and screen-reader access, the faces it paints, scaling at twice the size, and
 * how hiding and closing treat the panel and its model state. The fixture starts the panel and
 * clears the recorded line, and its helpers find widgets by object name. Because of that lookup,
 * every test keeps only one panel alive at a time, deleting a closed one before building the next.
 */
#include "PanelFixture.h"
#include "Printing.h"
#include "gui/BevelButton.h"
#include "gui/ClickableCanvas.h"
#include "gui/IRControlWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// The keys as the operator sees them: design place, faces, and the digit each one sends.
struct KeySpec {
    const char* name;
    // Position at the design size, where each key is 100x60; at twice the size both the place and
    // the size double.
    QPoint place;
    Picture normal;
    Picture pressed;
    // Last byte of the IR command. The tests build a command as "I1", then the device row plus
    // one, then this digit: row 1 with Down gives "I1" + '2' + '3' = "I123".
    char digit;
};
// Array order is the N in "ControlButtonN" and also the Tab order through the keys.
const KeySpec kKeys[] = {
    {"Up", {28, 74}, Picture::upKey, Picture::upKeyPressed, '1'},
    {"Select", {161, 74}, Picture::selectKey, Picture::selectKeyPressed, '2'},
    {"Down", {294, 74}, Picture::downKey, Picture::downKeyPressed, '3'},
    {"Power", {28, 174}, Picture::powerKey, Picture::powerKeyPressed, '4'},
    {"Pause", {161, 174}, Picture::pauseKey, Picture::pauseKeyPressed, '5'},
    {"Eject", {294, 174}, Picture::ejectKey, Picture::ejectKeyPressed, '6'},
    {"Reverse", {28, 274}, Picture::reverseKey, Picture::reverseKeyPressed, '7'},
    {"Play", {161, 274}, Picture::playKey, Picture::playKeyPressed, '8'},
    {"Forward", {294, 274}, Picture::forwardKey, Picture::forwardKeyPressed, '9'},
    {"Previous", {28, 374}, Picture::previousKey, Picture::previousKeyPressed, 'A'},
    {"Stop", {161, 374}, Picture::stopKey, Picture::stopKeyPressed, 'B'},
    {"Next", {294, 374}, Picture::nextKey, Picture::nextKeyPressed, 'C'},
};

// Pop-up rows in order; row r addresses source r + 1, so start-up's AV1 selects row 0.
const QStringList kDeviceItems = {"AV Source 1", "AV Source 2", "AV Source 3", "AV Source 4"};
// Colour looked for pixel by pixel when the frame is drawn at twice the size.
const QColor kFrameColour(0x00, 0x33, 0x99);

// What a widget's own paint handler drew, on a transparent ground.
QImage painted(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and the child widgets, so the image holds
    // only the widget's own paintEvent output over transparency.
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QImage image(const QPixmap& picture) {
    // Brings a stored face to the same format as painted(), so that the two images compare pixel
    // for pixel.
    return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class IRControlTest : public PanelFixture {
protected:
    void SetUp() override {
        start();
        // Drops whatever start-up sent on the line, so each test sees only its own commands.
        test.line.clear();
    }

    // Unlike openIRControl(), which only returns a panel that already exists, this builds and
    // shows the panel when there is none.
    IRControlWindow* irWindow() { return window->irControl(); }

    // The panel's parts by name; one panel at a time (a closed one is deleted first).
    ClickableCanvas* irKey(size_t index) const {
        return widget<ClickableCanvas>(QStringLiteral("IRControl/ControlButton%1").arg(index));
    }
    QComboBox* deviceMenu() const { return widget<QComboBox>("IRControl/Device"); }
    QLabel* deviceLabel() const { return widget<QLabel>("IRControl/Label1"); }

    void press(size_t index) { QTest::mouseClick(irKey(index), Qt::LeftButton); }

    // Where a newly opened panel belongs: 10 to the right of the main window, tops level.
    QPoint besideMainWindow() const {
        const QRect main = window->frameGeometry();
        // x + width lies one past right(), so this equals right() + 1 + 10.
        return QPoint(main.x() + main.width() + 10, main.y());
    }

    // Runs the deletion a closed panel asked for, as the event loop would.
    static void runDeferredDeletes() {
        // Closing a panel with WA_DeleteOnClose only posts its deletion. Delivering that event now
        // destroys the panel, so a QPointer to it becomes null and the name lookups cannot find
        // the old widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(IRControlTest, TheFirstReferenceOpensThePanelBesideTheMainWindowAsDesigned) {
    // Small enough for the panel to fit beside it on the test screen.
    window->setGeometry(37, 52, 200, 150);
    // Before the first reference no panel exists, and the model records it as not shown.
    ASSERT_EQ(window->openIRControl(), nullptr);
    EXPECT_FALSE(panel->ir().isShown());

    // This first reference builds, places and shows the panel.
    IRControlWindow* ir = window->irControl();

    ASSERT_NE(ir, nullptr);
    EXPECT_EQ(window->openIRControl(), ir);
    EXPECT_EQ(window->irControl(), ir);
    EXPECT_TRUE(ir->isVisible());
    EXPECT_TRUE(panel->ir().isShown());
    EXPECT_EQ(ir->frameGeometry().topLeft(), besideMainWindow());
    EXPECT_EQ(ir->windowTitle(), "IR Control Panel");
    EXPECT_EQ(ir->windowType(), Qt::Tool);
    EXPECT_TRUE(ir->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(ir->canvas()->size(), QSize(422, 482));
    // Width limits on both sides of 422 and beyond 844 let the panel shrink and reach twice its
    // design size.
    EXPECT_LT(ir->minimumWidth(), 422);
    EXPECT_GT(ir->maximumWidth(), 844);

    EXPECT_EQ(deviceLabel()->text(), "Device:");
    EXPECT_EQ(deviceLabel()->geometry(), QRect(89, 24, 70, 20));
    EXPECT_EQ(deviceMenu()->geometry(), QRect(160, 23, 189, 20));
    QStringList items;
    for (int row = 0; row < deviceMenu()->count(); ++row)
        items << deviceMenu()->itemText(row);
    EXPECT_EQ(items, kDeviceItems);
    // Start-up pushed AV1, so the panel addresses source 1.
    EXPECT_EQ(deviceMenu()->currentIndex(), 0);

    for (size_t i = 0; i < std::size(kKeys); ++i) {
        SCOPED_TRACE(kKeys[i].name);
        EXPECT_EQ(irKey(i)->geometry(), QRect(kKeys[i].place, QSize(100, 60)));
        EXPECT_FALSE(irKey(i)->mouseIsDown);
        // Equal cache keys show that the faces are the store's own pixmaps rather than newly drawn
        // images.
        EXPECT_EQ(ir->keyFaces[0][i].cacheKey(), pictures.get(kKeys[i].normal).cacheKey());
        EXPECT_EQ(ir->keyFaces[1][i].cacheKey(), pictures.get(kKeys[i].pressed).cacheKey());
    }
}

// The Device menu chooses the source a key plays, and the key sends on the press.
TEST_F(IRControlTest, AKeySendsForTheChosenDeviceOnThePressNotTheRelease) {
    struct Case {
        int device; // Device row, -1 for none
        size_t key;
        QByteArray sent;
    };
    // Row -1 counts as source 0, so with no device chosen Next sends "I10C"; row 3 with Stop gives
    // "I14B".
    const Case cases[] = {{0, 0, "I111"}, {-1, 11, "I10C"}, {3, 10, "I14B"}, {1, 2, "I123"}};
    irWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("row %1, %2").arg(c.device).arg(kKeys[c.key].name).toStdString());
        // Index -1 clears the pop-up, and the model's row follows it, including to -1.
        deviceMenu()->setCurrentIndex(c.device);
        EXPECT_EQ(panel->ir().deviceRow(), c.device);
        test.line.clear();

        QTest::mousePress(irKey(c.key), Qt::LeftButton);
        // The command is already on the line after the press alone; the release that follows adds
        // nothing.
        EXPECT_EQ(test.line.commands, QList<QByteArray>{c.sent});
        QTest::mouseRelease(irKey(c.key), Qt::LeftButton);
        EXPECT_EQ(test.line.commands, QList<QByteArray>{c.sent});
    }
    // Even with no device chosen, a key sends without showing a message.
    EXPECT_TRUE(test.dialogs.messages().isEmpty());
}

// Where the window manager puts the panel: beside the main window when it fits on the screen
// there, otherwise pulled back just far enough to lie wholly on the screen, still level with
// the main window's top where that fits.
TEST_F(IRControlTest, ThePanelOpensBesideTheMainWindowOrWhollyOnTheScreen) {
    // Available geometry leaves out the screen areas kept by the system, which is the region the
    // panel must lie within.
    const QRect screen = window->screen()->availableGeometry();
    struct Case {
        const char* name;
        QRect main;
        bool beside;
    };
    const Case cases[] = {
        {"room to the right", QRect(screen.topLeft() + QPoint(20, 30), QSize(200, 150)), true},
        {"at the right edge", QRect(screen.topRight() + QPoint(-300, 30), QSize(250, 150)), false},
        {"low on the screen", QRect(screen.bottomLeft() + QPoint(20, -200), QSize(200, 150)),
         false},
        {"in the bottom right corner",
         QRect(screen.bottomRight() + QPoint(-250, -200), QSize(200, 150)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the open panel makes the next irControl() build a new one and place it again for
        // this case's main window.
        if (IRControlWindow* open = window->openIRControl())
            open->close();
        window->setGeometry(c.main);
        const QRect main = window->frameGeometry();

        const QRect placed = window->irControl()->frameGeometry();

        EXPECT_TRUE(screen.contains(placed))
            << placed.x() << ',' << placed.y() << ' ' << placed.width() << 'x' << placed.height();
        if (c.beside) {
            // right() + 1 is the x just past the main window, so this is 10 to the right of it.
            EXPECT_EQ(placed.topLeft(), QPoint(main.right() + 1 + 10, main.top()));
        } else {
            // A panel pulled back touches the screen's right edge, its bottom edge, or both.
            EXPECT_TRUE(placed.right() == screen.right() || placed.bottom() == screen.bottom());
            // The panel lies on the right edge exactly when the place beside the main window would
            // run past it. For "at the right edge", main.right() is screen.right() - 51, and
            // adding 10 plus the panel's width overshoots.
            EXPECT_EQ(placed.right() == screen.right(),
                      main.right() + 10 + placed.width() > screen.right());
            // The panel keeps the main window's top exactly when its full height fits below that
            // top.
            EXPECT_EQ(placed.top() == main.top(), main.top() + placed.height() <= screen.bottom());
        }
    }
}

// Keyboard users and assistive tools reach every key as a button: Tab brings the focus to it,
// Space and Return press it as the mouse does, a screen reader names it and can press it.
TEST_F(IRControlTest, EveryKeyIsANamedButtonThatTheKeyboardAndAssistiveToolsPress) {
    IRControlWindow* ir = irWindow();
    deviceMenu()->setCurrentIndex(1);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        SCOPED_TRACE(kKeys[i].name);
        ClickableCanvas* key = irKey(i);
        // Device row 1 is source 2, so every key here sends "I12" followed by its digit.
        const QByteArray sent = QByteArray("I12") + kKeys[i].digit;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(key);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::Button);
        EXPECT_EQ(spoken->text(QAccessible::Name), kKeys[i].name);
        EXPECT_EQ(key->focusPolicy(), Qt::StrongFocus);

        // Space, Return and the keypad Enter each press the key the way a mouse press does.
        for (const Qt::Key pressing : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            test.line.clear();
            QTest::keyPress(key, pressing);
            EXPECT_EQ(test.line.commands, QList<QByteArray>{sent});
            EXPECT_TRUE(key->mouseIsDown) << "pressed face while the key is held";
            QTest::keyRelease(key, pressing);
            EXPECT_FALSE(key->mouseIsDown);
        }

        test.line.clear();
        QAccessibleActionInterface* actions = spoken->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The accessible press action sends once and leaves the key showing its normal face, with
        // no held state.
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(test.line.commands, QList<QByteArray>{sent});
        EXPECT_FALSE(key->mouseIsDown);

        // Other keys are not the button's.
        test.line.clear();
        QTest::keyClick(key, Qt::Key_A);
        // A Control-modified Space is not a press, any more than a letter is.
        QTest::keyClick(key, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_TRUE(test.line.commands.isEmpty());
    }

    // Tab walks from the pop-up through the keys in their order.
    ir->activateWindow();
    // Tab only moves focus inside the active window, so the panel must be activated first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ir));
    // Starting from the pop-up, each Tab should land on the next key in kKeys order.
    deviceMenu()->setFocus(Qt::TabFocusReason);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), irKey(i)) << kKeys[i].name;
    }
}

// A screen reader names the pop-up by the label beside it.
TEST_F(IRControlTest, TheDevicePopUpIsLabelledDevice) {
    irWindow();
    EXPECT_EQ(deviceLabel()->buddy(), deviceMenu());
    QAccessibleInterface* popUp = QAccessible::queryAccessibleInterface(deviceMenu());
    ASSERT_NE(popUp, nullptr);
    QStringList labels;
    // Each pair from relations() holds the related interface and its relation; only Label
    // relations are asked for here.
    for (const auto& [label, relation] : popUp->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{"Device:"});
}

TEST_F(IRControlTest, AKeyShowsItsPressedFaceWhileTheMouseIsDown) {
    irWindow();
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        SCOPED_TRACE(kKeys[i].name);
        ClickableCanvas* key = irKey(i);
        const QImage normal = image(pictures.get(kKeys[i].normal));
        const QImage pressed = image(pictures.get(kKeys[i].pressed));
        // The face is exactly the key's size, so comparing whole images tests the full face.
        ASSERT_EQ(normal.size(), key->size());
        // If the two faces were the same, the pressed-face checks would prove nothing.
        ASSERT_NE(normal, pressed);
        EXPECT_TRUE(painted(key) == normal);

        QTest::mousePress(key, Qt::LeftButton);
        EXPECT_TRUE(key->mouseIsDown);
        EXPECT_TRUE(painted(key) == pressed);

        QTest::mouseRelease(key, Qt::LeftButton);
        EXPECT_FALSE(key->mouseIsDown);
        EXPECT_TRUE(painted(key) == normal);
    }
}

TEST_F(IRControlTest, AKeyWithoutAPictureIsBlankAndStillSends) {
    IRControlWindow* ir = irWindow();
    // Both faces of Pause (index 4) become null pixmaps, so the key has nothing to draw.
    ir->keyFaces[0][4] = QPixmap();
    ir->keyFaces[1][4] = QPixmap();
    ClickableCanvas* pause = irKey(4);

    QTest::mousePress(pause, Qt::LeftButton);
    const QImage whilePressed = painted(pause);
    QTest::mouseRelease(pause, Qt::LeftButton);

    QImage blank(pause->size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_TRUE(whilePressed == blank);
    EXPECT_TRUE(painted(pause) == blank);
    // Start-up's row 0 is source 1, and Pause's digit is '5', so the command is "I115".
    EXPECT_EQ(test.line.commands, QList<QByteArray>{"I115"});
}

TEST_F(IRControlTest, TwiceTheSizeScalesTheKeysAndDrawsTheFrameTenWide) {
    IRControlWindow* ir = irWindow();
    EXPECT_EQ(ir->frameBorderWidth(), 5);
    // At the design size the border is 5 wide, and the frame sits 10 in from each side: 422 - 20 =
    // 402 and 482 - 20 = 462.
    EXPECT_EQ(ir->frameRect(), QRect(10, 10, 402, 462));

    ir->resize(844, 964);
    ASSERT_EQ(ir->canvas()->size(), QSize(844, 964));

    for (size_t i = 0; i < std::size(kKeys); ++i) {
        SCOPED_TRACE(kKeys[i].name);
        EXPECT_EQ(irKey(i)->geometry(), QRect(kKeys[i].place * 2, QSize(200, 120)));
    }
    // Label and pop-up scale with the keys: 89 * 2 = 178, 24 * 2 = 48, and the design sizes 70x20
    // and 189x20 double.
    EXPECT_EQ(deviceLabel()->geometry(), QRect(178, 48, 140, 40));
    EXPECT_EQ(deviceMenu()->geometry(), QRect(320, 46, 378, 40));
    EXPECT_EQ(ir->frameBorderWidth(), 10);
    // The margin stays 10 at double size while the border grows, so the frame rect is 844 - 20 by
    // 964 - 20.
    EXPECT_EQ(ir->frameRect(), QRect(10, 10, 824, 944));

    // Across the left side halfway down and across the top side halfway along, clear of the
    // keys: a line of exactly ten frame-coloured pixels, centred on the margin of 10.
    const QImage frame = painted(ir);
    QList<int> left;
    QList<int> top;
    // Scans the first 40 pixels across the left side at mid-height and down the top at mid-width.
    for (int along = 0; along < 40; ++along) {
        if (frame.pixelColor(along, 964 / 2) == kFrameColour)
            left << along;
        if (frame.pixelColor(844 / 2, along) == kFrameColour)
            top << along;
    }
    // A 10-wide line centred on 10 covers pixels 5 through 14.
    const QList<int> tenWide = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(left, tenWide);
    EXPECT_EQ(top, tenWide);
    // No fill inside the frame.
    EXPECT_EQ(frame.pixelColor(844 / 2, 964 / 2).alpha(), 0);
}

// A fresh panel shows the row its model starts on, or nothing before the first source.
TEST_F(IRControlTest, TheDevicePopUpStartsAtTheLastAVSourceClickedOrEmpty) {
    struct Case {
        int avSourceNum;
        int row;
        QString text;
    };
    // Source number 0 leaves the pop-up empty at row -1; source 3 starts it on row 2.
    const Case cases[] = {{0, -1, ""}, {3, 2, "AV Source 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avSourceNum);
        if (IRControlWindow* open = window->openIRControl())
            open->close();
        // The old panel must be gone before the model changes, so the new panel reads its first
        // row from the model.
        runDeferredDeletes();
        panel->ir().setAVSourceNumber(c.avSourceNum);

        irWindow();

        EXPECT_EQ(deviceMenu()->currentIndex(), c.row);
        EXPECT_EQ(deviceMenu()->currentText(), c.text);
        // The list keeps its four rows whatever row it starts on.
        EXPECT_EQ(deviceMenu()->count(), 4);
    }
}

TEST_F(IRControlTest, HidingKeepsThePanelWithItsStateAndAnAVClickStillReachesIt) {
    IRControlWindow* ir = irWindow();
    panel->ir().setLearning(true);
    // In learning mode, pressing Eject (index 6, digit '6') records learning key 7, which is one
    // more than its index.
    press(6);
    panel->ir().setLearning(false);
    // Stopping the timer keeps a tick from moving learning on during the rest of the test.
    panel->ir().learnTimer().stop();

    ir->hide();

    EXPECT_TRUE(panel->ir().isShown());
    EXPECT_EQ(window->openIRControl(), ir);
    // The model still counts the hidden panel as shown, so the AV4 click moves its pop-up to row 3
    // without showing it.
    widget<BevelButton>("AV4Source")->click();
    EXPECT_FALSE(ir->isVisible());
    EXPECT_EQ(deviceMenu()->currentIndex(), 3);

    ir->show();
    EXPECT_EQ(window->irControl(), ir);
    // Hiding kept the learning key recorded before the hide.
    EXPECT_EQ(panel->ir().learningKey(), 7);
    EXPECT_EQ(deviceMenu()->currentIndex(), 3);
    EXPECT_TRUE(panel->ir().isShown());
}

TEST_F(IRControlTest, ClosingEndsThePanelAndTheNextReferenceBuildsAFreshOne) {
    IRControlWindow* ir = irWindow();
    panel->ir().setLearning(true);
    press(4);
    panel->ir().setLearning(false);
    // Pressing Pause (index 4) records learning key 5 and starts the learning timer.
    ASSERT_EQ(panel->ir().learningKey(), 5);
    ASSERT_TRUE(panel->ir().learnTimer().isActive());
    widget<BevelButton>("AV3Source")->click();
    ASSERT_EQ(deviceMenu()->currentIndex(), 2);
    // QPointer becomes null when the panel is deleted, which shows the deletion actually happened.
    const QPointer<IRControlWindow> closed(ir);

    EXPECT_TRUE(ir->close());

    EXPECT_FALSE(panel->ir().isShown());
    EXPECT_EQ(window->openIRControl(), nullptr);
    runDeferredDeletes();
    EXPECT_TRUE(closed.isNull());
    // Closed, the panel no longer follows the main window's source buttons.
    widget<BevelButton>("AV2Source")->click();
    EXPECT_EQ(window->openIRControl(), nullptr);

    // Moving the main window shows that the fresh panel is placed again, not restored to its old
    // spot.
    window->setGeometry(120, 80, 200, 150);
    IRControlWindow* fresh = window->irControl();

    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(panel->ir().isShown());
    EXPECT_EQ(panel->ir().learningKey(), 0);
    // Closing ended learning: the key is reset to 0 and the timer is stopped.
    EXPECT_FALSE(panel->ir().learnTimer().isActive());
    EXPECT_EQ(deviceMenu()->currentIndex(), 1);
    EXPECT_EQ(fresh->frameGeometry().topLeft(), besideMainWindow());
}

} // namespace
