#pragma once

#include <QPixmap>
#include <QString>
#include <array>

// Every picture of the panel, by name. The names are what callers ask for; the files in the
// resource folder sometimes carry other names (see the table in Pictures.cpp).
enum class Picture {
    refresh321,
    preferences321,
    cancel324,
    RS232ICON,
    pxCompositecables1,
    video_television64,
    video_projector64,
    Jack_icon_blue_VGA48,
    Jack_icon_yellow_RCA,
    church2,
    Up1,
    Up,
    Select2,
    Select1,
    Down1,
    Down,
    Power,
    Power1,
    Pause1,
    Pause,
    Eject1,
    Eject,
    Reverse1,
    Reverse,
    Play1,
    Play,
    Forward1,
    Forward,
    Previous1,
    Previous,
    Stop1,
    Stop,
    Next2,
    Next1,
    AboutLogo,
    SmallLogo,
};

// Loads pictures from the resource folder on first use and keeps them for the rest of the run.
// A picture that could not be loaded is tried again on the next request.
class Pictures {
public:
    static constexpr int kCount = static_cast<int>(Picture::SmallLogo) + 1;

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
