#pragma once

#include "platform/widgets/ElasticContainerControl.h"

#include <QColor>

class QLabel;

// The status line: whether the system is ready, whether split mode is on, and what IR learning
// expects of the operator.
class StatusContainer : public ElasticContainerControl {
    Q_OBJECT

public:
    explicit StatusContainer(QWidget* parent = nullptr);

    // The line's own background; off, the window's background shows through.
    void setBackgroundColour(const QColor& colour);
    void setBackgroundOn(bool on);
    bool backgroundOn() const { return autoFillBackground(); }

    // SysReady tells the operator that the device line is lost, or that the system is ready.
    void showLineLost(bool lost);
    // SysReady says "System ready for commands" again.
    void showReady();

    QLabel* Label1;
    QLabel* SysReady;
    QLabel* SplitText;

private:
    void applyShade();

    QColor mBackground;
};
