#include "gui/StatusLineView.h"

#include "gui/LabelBinding.h"
#include "model/StatusLine.h"
#include "platform/widgets/TextFit.h"

#include <QLabel>
#include <cmath>

namespace {
const QColor kHighlight(255, 255, 0);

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

StatusLineView::StatusLineView(StatusLine& status, QWidget* parent)
    : ElasticContainerControl(QSize(500, 57), parent),
      caption(statusLabel(QStringLiteral("Status:"), QRect(3, 2, 53, 20), true, this)),
      readyText(statusLabel(StatusLine::kReady, QRect(62, 2, 412, 20), false, this)),
      splitText(statusLabel(StatusLine::kSplitMode, QRect(62, 28, 412, 20), false, this)) {
    caption->setObjectName(QStringLiteral("Label1"));
    readyText->setObjectName(QStringLiteral("SysReady"));
    splitText->setObjectName(QStringLiteral("SplitText"));
    for (QLabel* label : {caption, splitText})
        TextFit::shrinkToFit(label);
    // The line lost notice is the longest text the line shows.
    TextFit::shrinkToFit(readyText, {StatusLine::kReady, StatusLine::kLineLost},
                         readyText->contentsRect().size());
    setBackgroundColour(QColor(0x00, 0x80, 0xff));
    bindLabel(readyText, status.ready());
    bindLabel(splitText, status.splitText());
    connect(&status, &StatusLine::highlightChanged, this, [this, &status] {
        // Yellow until Reset: the operator must see that the panel is not switching sources.
        if (status.isHighlighted())
            setBackgroundColour(kHighlight);
        setBackgroundOn(status.isHighlighted());
    });
    connect(&status, &StatusLine::drawNow, this, [this] { repaint(); });
}

void StatusLineView::setBackgroundColour(const QColor& colour) {
    mBackground = colour;
    applyShade();
}

void StatusLineView::setBackgroundOn(bool on) {
    setAutoFillBackground(on);
    applyShade();
    update();
}

void StatusLineView::applyShade() {
    // Only the roles set here are the line's own; the others follow the window's palette, so
    // without its background the line writes as the rest of the window does.
    QPalette shade;
    shade.setColor(QPalette::Window, mBackground);
    if (autoFillBackground())
        shade.setColor(QPalette::WindowText, writingOn(mBackground));
    setPalette(shade);
}
