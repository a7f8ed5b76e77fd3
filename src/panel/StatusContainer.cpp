/*
 * StatusContainer is the status area as a widget: a "Status:" caption and two labels placed at
 * fixed spots in a 500 by 57 area. The SysReady and SplitText labels start hidden. Their object
 * names match those used by the model's status labels. A blue background colour is set in the
 * palette, but it is painted only while setBackgroundOn(true) has switched on automatic filling.
 * showLineLost switches the ready label between its two wordings.
 */
#include "StatusContainer.h"

#include <QLabel>

namespace {
const QString kReady = QStringLiteral("System ready for commands");
const QString kLineLost =
    QStringLiteral("The device line is lost.  Choose its serial port under Setup.");

// The helper places, aligns and sets the visibility of each label, so the constructor only passes
// text and geometry.
QLabel* statusLabel(const QString& text, const QRect& place, bool visible, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setVisible(visible);
    return label;
}
} // namespace

StatusContainer::StatusContainer(QWidget* parent)
    : ElasticContainerControl(QSize(500, 57), parent),
      Label1(statusLabel(QStringLiteral("Status:"), QRect(3, 2, 53, 20), true, this)),
      SysReady(statusLabel(kReady, QRect(62, 2, 412, 20), false, this)),
      SplitText(
          statusLabel(QStringLiteral("Split Mode Enabled"), QRect(62, 28, 412, 20), false, this)) {
    Label1->setObjectName(QStringLiteral("Label1"));
    SysReady->setObjectName(QStringLiteral("SysReady"));
    SplitText->setObjectName(QStringLiteral("SplitText"));
    // Setting the colour alone paints nothing; setBackgroundOn decides whether it shows.
    setBackgroundColour(QColor(0x00, 0x80, 0xff));
}

void StatusContainer::setBackgroundColour(const QColor& colour) {
    QPalette shade = palette();
    shade.setColor(QPalette::Window, colour);
    setPalette(shade);
}

// update() repaints right away, so the switch shows without waiting for another repaint.
void StatusContainer::setBackgroundOn(bool on) {
    setAutoFillBackground(on);
    update();
}

void StatusContainer::showLineLost(bool lost) {
    SysReady->setText(lost ? kLineLost : kReady);
}
