#pragma once

#include <QObject>

class TextControl;

// The status line: whether the system is ready (or the device line lost), whether split mode is
// on, and what IR learning expects of the operator. Highlighted, it stands out in yellow.
class StatusLine : public QObject {
    Q_OBJECT

public:
    static const QString kReady;
    static const QString kLineLost;
    static const QString kSplitMode;

    explicit StatusLine(QObject* parent = nullptr);

    TextControl& ready() const { return *mReady; }
    TextControl& splitText() const { return *mSplitText; }
    bool isHighlighted() const { return mHighlighted; }
    void setHighlighted(bool highlighted);

    // The ready line tells the operator that the device line is lost, or that the system is
    // ready.
    void showLineLost(bool lost);
    void showReady();

signals:
    void highlightChanged();
    // A long wait follows: whatever the line says must be drawn now.
    void drawNow();

private:
    TextControl* mReady;
    TextControl* mSplitText;
    bool mHighlighted = false;
};
