#pragma once

#include <QPixmap>
#include <QString>
#include <array>

// Every picture of the panel, by name. The names are what callers ask for; the files in the
// resource folder sometimes carry other names (see the table in Pictures.cpp).
enum class Picture {
    resetIcon,
    setupIcon,
    quitIcon,
    rs232Icon,
    compositeCables,
    monitor,
    projector,
    vgaJack,
    rcaJack,
    applicationIcon,
    upKey,
    upKeyPressed,
    selectKey,
    selectKeyPressed,
    downKey,
    downKeyPressed,
    powerKey,
    powerKeyPressed,
    pauseKey,
    pauseKeyPressed,
    ejectKey,
    ejectKeyPressed,
    reverseKey,
    reverseKeyPressed,
    playKey,
    playKeyPressed,
    forwardKey,
    forwardKeyPressed,
    previousKey,
    previousKeyPressed,
    stopKey,
    stopKeyPressed,
    nextKey,
    nextKeyPressed,
    aboutLogo,
    smallLogo,
};

// Loads pictures from the resource folder on first use and keeps them for the rest of the run.
// A picture that could not be loaded is tried again on the next request.
class Pictures {
public:
    static constexpr int kCount = static_cast<int>(Picture::smallLogo) + 1;

    explicit Pictures(QString resourceFolder = defaultResourceFolder());

    // The picture, or a null pixmap when its file is missing or unreadable.
    QPixmap get(Picture picture);

    static QString fileName(Picture picture);
    // The resource folder of the running program (see resourceFolderFor).
    static QString defaultResourceFolder();
    // resources/ beside the executable in the build tree; ../share/tavrel/ from the executable
    // once installed.
    static QString resourceFolderFor(const QString& executableFolder);

private:
    QString mFolder;
    std::array<QPixmap, kCount> mCache;
};
