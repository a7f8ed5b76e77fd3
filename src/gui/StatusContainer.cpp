#include "gui/StatusContainer.h"

#include "platform/widgets/TextFit.h"

#include <QLabel>
#include <cmath>

namespace {
const QString kReady = QStringLiteral("System ready for commands");
const QString kLineLost =
    QStringLiteral("The device line is lost.  Choose its serial port under Setup.");

QLabel* statusLabel(const QString& text, const QRect& place, bool visible, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setVisible(visible);
    return label;
}

// Relative luminance as the contrast guidelines for the web define it.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Black or white, whichever stands out more on `background`.
QColor writingOn(const QColor& background) {
    const double light = luminance(background) + 0.05;
    return 1.05 / light > light / 0.05 ? QColor(Qt::white) : QColor(Qt::black);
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
    for (QLabel* label : {Label1, SplitText})
        TextFit::shrinkToFit(label);
    // The line lost notice is the longest text the line shows.
    TextFit::shrinkToFit(SysReady, {kReady, kLineLost}, SysReady->contentsRect().size());
    setBackgroundColour(QColor(0x00, 0x80, 0xff));
}

void StatusContainer::setBackgroundColour(const QColor& colour) {
    mBackground = colour;
    applyShade();
}

void StatusContainer::setBackgroundOn(bool on) {
    setAutoFillBackground(on);
    applyShade();
    update();
}

void StatusContainer::applyShade() {
    // Only the roles set here are the line's own; the others follow the window's palette, so
    // without its background the line writes as the rest of the window does.
    QPalette shade;
    shade.setColor(QPalette::Window, mBackground);
    if (autoFillBackground())
        shade.setColor(QPalette::WindowText, writingOn(mBackground));
    setPalette(shade);
}

void StatusContainer::showLineLost(bool lost) {
    if (lost)
        SysReady->setText(kLineLost);
    else
        showReady();
}

void StatusContainer::showReady() {
    SysReady->setText(kReady);
}
