#pragma once

#include <QObject>
#include <QStringList>

class ControlPanel;
class QTimer;

// The IR control panel and IR learning. Outside learning a key makes the Kelvane play the code
// it learned for that key of the chosen source; in learning mode a key picks what to teach, and
// the learning timer runs the teaching once an A/V source button names the remote control.
class IRPanel : public QObject {
    Q_OBJECT

public:
    static constexpr int kKeyCount = 12;
    // The rows of the Device menu.
    static const QStringList kDevices;

    explicit IRPanel(ControlPanel& panel);

    // The chosen row of the Device menu; -1 before the first A/V source click.
    int deviceRow() const { return mDeviceRow; }
    void setDeviceRow(int row);
    // The key chosen for learning, 1 to 12; 0 until one is chosen.
    int learningKey() const { return mLearningKey; }
    bool isShown() const { return mShown; }

    bool isLearning() const { return mLearning; }
    void setLearning(bool learning) { mLearning = learning; }
    // The A/V source whose remote control is taught (1 to 4; 0 before the first choice).
    int avSourceNumber() const { return mAVSourceNumber; }
    void setAVSourceNumber(int number) { mAVSourceNumber = number; }
    // An A/V source was named during learning and its teaching step has not run yet.
    bool avButtonPressed() const { return mAVButtonPressed; }
    void setAVButtonPressed(bool pressed) { mAVButtonPressed = pressed; }
    QTimer& learnTimer() const { return *mLearnTimer; }

    // A view shows the panel: it starts on the last chosen source, not learning yet.
    void opened();
    // The operator closed the panel.
    void closed();

    // A key pressed on the panel, by index 0 to 11.
    void keyAction(int index);
    // The timer's tick: one teaching step, once a source is named.
    void learnTimerAction();
    // The prompts for the next key to teach; nothing outside learning mode.
    void learnIR();

signals:
    void changed();
    // Learning needs the panel on screen.
    void showWanted();
    // The teaching step holds the thread: what it wrote must be drawn now.
    void drawNow();

private:
    ControlPanel& mPanel;
    QTimer* mLearnTimer;
    int mDeviceRow = -1;
    int mLearningKey = 0;
    bool mShown = false;
    bool mLearning = false;
    int mAVSourceNumber = 0;
    bool mAVButtonPressed = false;
    bool mLearningStepRunning = false;
};
