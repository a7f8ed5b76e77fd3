#include "platform/widgets/KeyTracker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <vector>

namespace {

// A control that notes every key event reaching it, to show the tracker lets them through.
class KeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    size_t received = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++received; }
    void keyReleaseEvent(QKeyEvent*) override { ++received; }
};

std::string keyName(Qt::Key key) {
    return QKeySequence(key).toString().toStdString();
}

enum class Step {
    Press,
    RepeatRelease,
    RepeatPress,
    Release,
    ApplicationInactive,
    FocusCleared,
    FocusLeftApplication,
    FocusMovedToAnotherControl,
    AnotherWindowActivated,
};

struct KeyCase {
    const char* name;
    std::vector<Step> steps;
    bool down;
};

// Test names in CTest read as the case, not as its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// What the window system tells the program when one of its windows gets the focus, or when
// none of them has it any more (nullptr), delivered at once.
void windowSystemFocuses(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QWindowSystemInterface::handleFocusWindowChanged<QWindowSystemInterface::SynchronousDelivery>(
        handle, Qt::ActiveWindowFocusReason);
#else
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        handle, Qt::ActiveWindowFocusReason);
#endif
}

// A window of the panel with the focus on one control that records its keys, and another
// control to move the focus to.
class KeyTrackerTest : public testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override {
        target->setFocusPolicy(Qt::StrongFocus);
        other->setFocusPolicy(Qt::StrongFocus);
        window.show();
        windowSystemFocuses(&window);
        target->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(target->hasFocus());
    }

    // Performs a step; answers whether it was a key event the target should receive.
    bool perform(Step step, int key) {
        switch (step) {
        case Step::Press:
            QTest::keyPress(target, Qt::Key(key));
            return true;
        case Step::RepeatRelease:
            sendKey(QEvent::KeyRelease, key, true);
            return true;
        case Step::RepeatPress:
            sendKey(QEvent::KeyPress, key, true);
            return true;
        case Step::Release:
            QTest::keyRelease(target, Qt::Key(key));
            return true;
        case Step::ApplicationInactive: {
            QApplicationStateChangeEvent event(Qt::ApplicationInactive);
            QCoreApplication::sendEvent(qApp, &event);
            return false;
        }
        case Step::FocusCleared:
            target->clearFocus();
            return false;
        case Step::FocusLeftApplication:
            // What Qt does when the operator clicks into another program.
            windowSystemFocuses(nullptr);
            return false;
        case Step::FocusMovedToAnotherControl:
            other->setFocus(Qt::TabFocusReason);
            return false;
        case Step::AnotherWindowActivated:
            // A box of ours popping up: the key's release will still come to us.
            dialog.show();
            windowSystemFocuses(&dialog);
            return false;
        }
        return false;
    }

    void sendKey(QEvent::Type type, int key, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        // Through the application, as a real key event travels, so application filters see it.
        QCoreApplication::sendEvent(target, &event);
    }

    QWidget window;
    QWidget dialog;
    KeyRecorder* target = new KeyRecorder(&window);
    QWidget* other = new QWidget(&window);
};

TEST_P(KeyTrackerTest, KnowsWhetherF5IsHeldAndLetsEveryKeyEventThrough) {
    KeyTracker tracker;
    size_t keyEvents = 0;
    for (Step step : GetParam().steps)
        keyEvents += perform(step, Qt::Key_F5) ? 1 : 0;

    EXPECT_EQ(tracker.isKeyDown(Qt::Key_F5), GetParam().down);
    EXPECT_EQ(target->received, keyEvents);
}

const KeyCase keyCases[] = {
    {"NothingPressed", {}, false},
    {"Pressed", {Step::Press}, true},
    {"HeldWithAutoRepeatRelease", {Step::Press, Step::RepeatRelease}, true},
    {"HeldWithAutoRepeat",
     {Step::Press, Step::RepeatRelease, Step::RepeatPress, Step::RepeatRelease, Step::RepeatPress},
     true},
    {"Released", {Step::Press, Step::RepeatRelease, Step::RepeatPress, Step::Release}, false},
    {"PressedAgain", {Step::Press, Step::Release, Step::Press}, true},
    {"ApplicationWentInactive", {Step::Press, Step::ApplicationInactive}, false},
    {"FocusLeftTheApplication", {Step::Press, Step::FocusLeftApplication}, false},
    {"LeftAWindowWithNothingFocused",
     {Step::Press, Step::FocusCleared, Step::FocusLeftApplication},
     false},
    {"FocusMovedWithinTheWindow", {Step::Press, Step::FocusMovedToAnotherControl}, true},
    {"AnotherWindowOfOursActivated", {Step::Press, Step::AnotherWindowActivated}, true},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KeyTrackerTest, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST(KeyTrackerFunctionKeysTest, EachFunctionKeyIsTrackedOnItsOwn) {
    const Qt::Key keys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
                            Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F10};
    KeyTracker tracker;
    KeyRecorder target;
    for (Qt::Key pressed : keys) {
        SCOPED_TRACE(keyName(pressed));
        QTest::keyPress(&target, pressed);
        for (Qt::Key key : keys)
            EXPECT_EQ(tracker.isKeyDown(key), key == pressed) << keyName(key);
        QTest::keyRelease(&target, pressed);
        EXPECT_FALSE(tracker.isKeyDown(pressed));
    }
}

TEST(KeyTrackerFunctionKeysTest, TwoKeysHeldTogetherAreReleasedSeparately) {
    KeyTracker tracker;
    KeyRecorder target;
    QTest::keyPress(&target, Qt::Key_F2);
    QTest::keyPress(&target, Qt::Key_F8);
    QTest::keyRelease(&target, Qt::Key_F2);
    EXPECT_FALSE(tracker.isKeyDown(Qt::Key_F2));
    EXPECT_TRUE(tracker.isKeyDown(Qt::Key_F8));
}

} // namespace
