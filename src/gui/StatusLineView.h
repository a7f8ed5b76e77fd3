#pragma once

#include "platform/widgets/ElasticContainerControl.h"

#include <QColor>

class QLabel;
class StatusLine;

// The status line drawn for the panel's: whether the system is ready, whether split mode is on,
// and what IR learning expects of the operator; yellow while the line is highlighted.
class StatusLineView : public ElasticContainerControl {
    Q_OBJECT

public:
    explicit StatusLineView(StatusLine& status, QWidget* parent = nullptr);

    // The line's own background; off, the window's background shows through.
    void setBackgroundColour(const QColor& colour);
    void setBackgroundOn(bool on);
    bool backgroundOn() const { return autoFillBackground(); }

    QLabel* caption;
    QLabel* readyText;
    QLabel* splitText;

private:
    void applyShade();

    QColor mBackground;
};
