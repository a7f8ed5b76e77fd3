/*
 * Tells assistive tools that a clickable canvas is a button. The factory builds an interface only
 * for ClickableCanvas objects. The press action it lists first is carried out through the canvas's
 * click: a press, then its release if one is still due.
 */
#include "gui/ClickableCanvasAccessible.h"

#include "gui/ClickableCanvas.h"

ClickableCanvasAccessible::ClickableCanvasAccessible(ClickableCanvas* canvas)
    : QAccessibleWidget(canvas, QAccessible::Button) {}

QStringList ClickableCanvasAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ClickableCanvasAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        static_cast<ClickableCanvas*>(widget())->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* ClickableCanvasAccessible::create(const QString& className, QObject* object) {
    if (className == QLatin1String("ClickableCanvas") && object)
        return new ClickableCanvasAccessible(static_cast<ClickableCanvas*>(object));
    return nullptr;
}
