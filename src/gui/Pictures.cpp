#include "gui/Pictures.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {
const std::array<const char*, Pictures::kCount> kFiles = {
    "refresh32.jpg",             // refresh321
    "preferences32.jpg",         // preferences321
    "cancel32.tif",              // cancel324
    "RS232ICON.png",             // RS232ICON
    "48px-Composite-cables.jpg", // pxCompositecables1
    "video_television64.png",    // video_television64
    "video_projector64.png",     // video_projector64
    "Jack_icon_blue_VGA48.png",  // Jack_icon_blue_VGA48
    "Jack_icon_yellow_RCA.png",  // Jack_icon_yellow_RCA
    "church2.png",               // church2
    "Up1.png",                   // Up1
    "Up.png",                    // Up
    "Select1.png",               // Select2
    "Select.png",                // Select1
    "Down1.png",                 // Down1
    "Down.png",                  // Down
    "Power.png",                 // Power
    "Power1.png",                // Power1
    "Pause1.png",                // Pause1
    "Pause.png",                 // Pause
    "Eject1.png",                // Eject1
    "Eject.png",                 // Eject
    "Reverse1.png",              // Reverse1
    "Reverse.png",               // Reverse
    "Play1.png",                 // Play1
    "Play.png",                  // Play
    "Forward1.png",              // Forward1
    "Forward.png",               // Forward
    "Previous1.png",             // Previous1
    "Previous.png",              // Previous
    "Stop1.png",                 // Stop1
    "Stop.png",                  // Stop
    "Next1.png",                 // Next2
    "Next.png",                  // Next1
    "about_logo.png",            // AboutLogo
    "small_logo.png",            // SmallLogo
};
} // namespace

Pictures::Pictures(QString resourceFolder) : mFolder(std::move(resourceFolder)) {}

QString Pictures::defaultResourceFolder() {
    return resourceFolderFor(QCoreApplication::applicationDirPath());
}

QString Pictures::resourceFolderFor(const QString& executableFolder) {
    const QDir beside(executableFolder);
    if (QFileInfo(beside.filePath(QStringLiteral("resources"))).isDir())
        return beside.filePath(QStringLiteral("resources"));
    return QDir::cleanPath(beside.filePath(QStringLiteral("../share/tavrel")));
}

QString Pictures::fileName(Picture picture) {
    return QString::fromLatin1(kFiles.at(static_cast<size_t>(picture)));
}

QPixmap Pictures::get(Picture picture) {
    QPixmap& slot = mCache.at(static_cast<size_t>(picture));
    if (!slot.isNull())
        return slot;
    const QDir folder(mFolder);
    if (mFolder.isEmpty() || !folder.exists())
        return {};
    const QString file = folder.filePath(fileName(picture));
    QImageReader reader(file);
    // The suffix names the format. Letting the reader guess would load every image plugin Qt
    // has, with their libraries, to ask each one about a picture it cannot read.
    reader.setFormat(QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    slot = QPixmap::fromImage(image);
    // This key face sits on a white ground that must not show around the key.
    if (picture == Picture::Play1)
        slot.setMask(slot.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return slot;
}
