#include "gui/QrCodePicture.h"

#include <gtest/gtest.h>

namespace {

// A module's colour, counted in modules from the image's corner.
bool darkAt(const QImage& image, int moduleSize, int x, int y) {
    return image.pixelColor(x * moduleSize + moduleSize / 2, y * moduleSize + moduleSize / 2) ==
           QColor(Qt::black);
}

TEST(QrCodePictureTest, TheAddressIsDrawnWithFinderPatternsInsideAQuietZone) {
    const int moduleSize = 4;
    const QImage image =
        QrCodePicture::of("http://192.168.1.20:8770/?key=Ab-_9xYz0123456789abcd", moduleSize);

    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), image.height());
    const int modules = image.width() / moduleSize - 2 * QrCodePicture::kQuietModules;
    // Versions grow by four modules from 21: this text needs version 3 or 4 at level M.
    EXPECT_EQ((modules - 21) % 4, 0);
    EXPECT_GE(modules, 29);
    const int q = QrCodePicture::kQuietModules;
    for (int i = 0; i < q; ++i) {
        EXPECT_FALSE(darkAt(image, moduleSize, i, q + 3)) << "quiet zone";
        EXPECT_FALSE(darkAt(image, moduleSize, q + 3, i)) << "quiet zone";
    }
    // The three finder patterns: a dark ring of 7, a light ring of 5, a dark centre of 3.
    for (const auto& [left, top] :
         {std::pair{q, q}, std::pair{q + modules - 7, q}, std::pair{q, q + modules - 7}}) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(darkAt(image, moduleSize, left + i, top));
            EXPECT_TRUE(darkAt(image, moduleSize, left, top + i));
        }
        EXPECT_FALSE(darkAt(image, moduleSize, left + 1, top + 1));
        EXPECT_TRUE(darkAt(image, moduleSize, left + 3, top + 3));
    }
}

TEST(QrCodePictureTest, TextTooLongForAnyQrCodeGivesNoPicture) {
    EXPECT_TRUE(QrCodePicture::of(QString(8000, 'x'), 4).isNull());
}

} // namespace
