#pragma once

#include "platform/KeyState.h"

#include <QObject>
#include <QSet>

// Knows which keys the operator is holding, whichever window or control has the focus. It
// watches every key event of the application and lets each one through untouched.
class KeyTracker : public QObject, public KeyState {
    Q_OBJECT

public:
    explicit KeyTracker(QObject* parent = nullptr);
    ~KeyTracker() override;

    bool isKeyDown(int key) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> mDown;
};
