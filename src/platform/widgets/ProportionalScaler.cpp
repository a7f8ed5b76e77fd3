#include "platform/widgets/ProportionalScaler.h"

#include "platform/widgets/ElasticContainerControl.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace {
// A factor of 0 only happens with a collapsed surface; a control first seen then keeps the
// geometry it was given rather than becoming infinite.
double unscaled(double value, double factor) {
    return factor > 0 ? value / factor : value;
}

// These controls place their own inner widgets (scroll bars, viewports, editors, tab buttons)
// whenever they are resized; scaling those insides from their first geometry would fight them.
// A container scales its own children, and a widget with a layout is arranged by the layout.
bool arrangesItsOwnChildren(const QWidget* widget) {
    return qobject_cast<const ElasticContainerControl*>(widget) || widget->layout() ||
           qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QTabWidget*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           qobject_cast<const QSplitter*>(widget) || qobject_cast<const QMenuBar*>(widget);
}
} // namespace

ProportionalScaler::ProportionalScaler(QWidget* surface, QSize designSize)
    : mSurface(surface), mDesignSize(designSize) {}

void ProportionalScaler::rescale() {
    // New controls are measured before the factors change: their geometry was given for the
    // factors in force until now.
    const QList<QWidget*> widgets = adoptNewControls();

    const QSize size = mSurface->size();
    mXFactor = mDesignSize.width() > 0 ? double(size.width()) / mDesignSize.width() : 1.0;
    mYFactor = mDesignSize.height() > 0 ? double(size.height()) / mDesignSize.height() : 1.0;

    // Parents before children: a child whose font is inherited must see its parent's new font
    // before it is compared with its own target.
    for (const QWidget* widget : widgets) {
        // Looked up afresh and copied: a control's resize handler may delete widgets or resize
        // the surface again while this pass is running.
        const auto found = mControls.constFind(widget);
        if (found == mControls.cend() || found->widget.isNull())
            continue;
        const Control control = *found;
        apply(control);
    }
}

QList<QWidget*> ProportionalScaler::adoptNewControls() {
    // Forget deleted controls, so a new one born at the same address is not mistaken for them.
    mControls.removeIf([](const std::pair<const QWidget* const&, Control&>& entry) {
        return entry.second.widget.isNull();
    });

    QList<QWidget*> widgets;
    collect(mSurface, widgets);
    for (QWidget* widget : widgets) {
        if (!mControls.contains(widget))
            mControls.insert(widget, design(widget));
    }
    return widgets;
}

void ProportionalScaler::collect(QWidget* parent, QList<QWidget*>& into) const {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Dialogs and popup menus parented to a control are windows of their own.
        if (!widget || widget->isWindow())
            continue;
        into.append(widget);
        if (!arrangesItsOwnChildren(widget))
            collect(widget, into);
    }
}

ProportionalScaler::Control ProportionalScaler::design(QWidget* widget) const {
    Control control;
    control.widget = widget;

    const QRect geometry = widget->geometry();
    control.geometry =
        QRectF(unscaled(geometry.x(), mXFactor), unscaled(geometry.y(), mYFactor),
               unscaled(geometry.width(), mXFactor), unscaled(geometry.height(), mYFactor));

    const double fontFactor = std::min(mXFactor, mYFactor);
    const QFont font = widget->font();
    if (font.pointSizeF() > 0)
        control.pointSize = unscaled(font.pointSizeF(), fontFactor);
    else if (font.pixelSize() > 0)
        control.pixelSize = unscaled(font.pixelSize(), fontFactor);

    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const QSize icon = button->iconSize();
        control.iconSize =
            QSizeF(unscaled(icon.width(), fontFactor), unscaled(icon.height(), fontFactor));
    }
    return control;
}

void ProportionalScaler::apply(const Control& control) const {
    QWidget* widget = control.widget;
    const QRectF& design = control.geometry;
    const QRect geometry(qRound(design.x() * mXFactor), qRound(design.y() * mYFactor),
                         qRound(design.width() * mXFactor), qRound(design.height() * mYFactor));
    // Geometry before font: a container resized here measures the children it has not seen yet
    // while they still inherit its unscaled font, so their design font is not scaled twice.
    if (widget->geometry() != geometry) {
        widget->setGeometry(geometry);
        // A hidden widget only receives its resize event when shown; a hidden container scales
        // its children now, so the whole window is in proportion whatever is showing.
        auto* container = qobject_cast<ElasticContainerControl*>(widget);
        if (container && !container->isVisible())
            container->rescaleControls();
    }

    // Fonts and icons follow the smaller factor, so text never outgrows its control.
    const double factor = std::min(mXFactor, mYFactor);
    QFont font = widget->font();
    if (control.pointSize > 0)
        font.setPointSizeF(std::max(1.0, control.pointSize * factor));
    else if (control.pixelSize > 0)
        font.setPixelSize(std::max(1, qRound(control.pixelSize * factor)));
    if (font != widget->font())
        widget->setFont(font);

    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && control.iconSize.isValid()) {
        const QSize icon(std::max(1, qRound(control.iconSize.width() * factor)),
                         std::max(1, qRound(control.iconSize.height() * factor)));
        if (button->iconSize() != icon)
            button->setIconSize(icon);
    }
}
