#include "gui/BevelStyle.h"

#include <QImage>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The face of a button a few pixels in from its left edge, half-way down, clear of any text.
QColor faceOf(QToolButton& button) {
    const QImage image = button.grab().toImage();
    return image.pixelColor(4, image.height() / 2);
}

TEST(BevelStyleTest, APressedButtonIsBlueAndTheOthersAreLight) {
    BevelStyle style;
    QToolButton button;
    button.setStyle(&style);
    button.setText(QStringLiteral("PC1 VGA"));
    button.setCheckable(true);
    button.resize(150, 42);

    const QColor raised = faceOf(button);
    EXPECT_GT(raised.lightness(), 200) << raised.name().toStdString();

    button.setChecked(true);
    const QColor pressed = faceOf(button);
    EXPECT_GT(pressed.blue(), pressed.red() + 80) << pressed.name().toStdString();
    EXPECT_LT(pressed.lightness(), 140) << pressed.name().toStdString();
}

} // namespace
