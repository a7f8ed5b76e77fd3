#pragma once

#include <QImage>
#include <QString>

// A QR code of a text, as the Remote Panel window shows the page's address: black modules on
// white with the four-module quiet zone that readers need around it.
namespace QrCodePicture {

constexpr int kQuietModules = 4;

// Each module `moduleSize` pixels square; a null image when the text does not fit a QR code.
QImage of(const QString& text, int moduleSize);

} // namespace QrCodePicture
