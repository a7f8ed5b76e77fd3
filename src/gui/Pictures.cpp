#include "gui/Pictures.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {
// The file of each picture, in the order of Picture. A key's normal face is mostly the file
// with a 1; Select, Power and Next were drawn the other way round.
const std::array<const char*, Pictures::kCount> kFiles = {
    "refresh32.jpg",             // resetIcon
    "preferences32.jpg",         // setupIcon
    "cancel32.tif",              // quitIcon
    "RS232ICON.png",             // rs232Icon
    "48px-Composite-cables.jpg", // compositeCables
    "video_television64.png",    // monitor
    "video_projector64.png",     // projector
    "Jack_icon_blue_VGA48.png",  // vgaJack
    "Jack_icon_yellow_RCA.png",  // rcaJack
    "church2.png",               // applicationIcon
    "Up1.png",                   // upKey
    "Up.png",                    // upKeyPressed
    "Select1.png",               // selectKey
    "Select.png",                // selectKeyPressed
    "Down1.png",                 // downKey
    "Down.png",                  // downKeyPressed
    "Power.png",                 // powerKey
    "Power1.png",                // powerKeyPressed
    "Pause1.png",                // pauseKey
    "Pause.png",                 // pauseKeyPressed
    "Eject1.png",                // ejectKey
    "Eject.png",                 // ejectKeyPressed
    "Reverse1.png",              // reverseKey
    "Reverse.png",               // reverseKeyPressed
    "Play1.png",                 // playKey
    "Play.png",                  // playKeyPressed
    "Forward1.png",              // forwardKey
    "Forward.png",               // forwardKeyPressed
    "Previous1.png",             // previousKey
    "Previous.png",              // previousKeyPressed
    "Stop1.png",                 // stopKey
    "Stop.png",                  // stopKeyPressed
    "Next1.png",                 // nextKey
    "Next.png",                  // nextKeyPressed
    "about_logo.png",            // aboutLogo
    "small_logo.png",            // smallLogo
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
    if (picture == Picture::playKey)
        slot.setMask(slot.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return slot;
}
