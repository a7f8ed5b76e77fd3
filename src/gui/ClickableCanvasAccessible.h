#pragma once

#include <QAccessibleWidget>

class ClickableCanvas;

// What assistive tools are told of a clickable canvas: a button, under its accessible name,
// that can be pressed.
class ClickableCanvasAccessible : public QAccessibleWidget {
public:
    explicit ClickableCanvasAccessible(ClickableCanvas* canvas);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // For QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);
};
