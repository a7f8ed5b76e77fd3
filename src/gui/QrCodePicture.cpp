#include "gui/QrCodePicture.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace QrCodePicture {

QImage of(const QString& text, int moduleSize) {
    const QByteArray bytes = text.toUtf8();
    // Medium error correction: a phone reads it off a screen at an angle, in a dim hall.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code || moduleSize < 1)
        return {};
    const int modules = code->width;
    const int side = (modules + 2 * kQuietModules) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The lowest bit of each module says dark.
            if (code->data[y * modules + x] & 1)
                painter.fillRect((x + kQuietModules) * moduleSize, (y + kQuietModules) * moduleSize,
                                 moduleSize, moduleSize, Qt::black);
        }
    }
    return image;
}

} // namespace QrCodePicture
