/*
 * Checks the Pictures cache. Every Picture value resolves to a shipped file, and some values map
 * to file names unlike their own. A loaded pixmap is kept after its file is removed, while a
 * failed load is tried again on the next get. Only Play1 has white made transparent, and
 * resourceFolderFor finds the pictures in both a build tree and an installed tree. All tests but
 * the first work in a QTemporaryDir filled by writeImage with tiny images.
 */
#include "gui/Pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a 4x4 white image with only pixel (1,1) in `centre`, so (0,0) shows the ground and (1,1)
// the drawn colour. A failing ASSERT here ends only this helper, not the calling test.
void writeImage(const QString& path, QColor centre) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(1, 1, centre);
    ASSERT_TRUE(image.save(path));
}

TEST(PicturesTest, EveryShippedPictureLoadsUnderItsName) {
    Pictures pictures(TAVREL_SOURCE_DIR "/resources");
    // Each index below kCount is cast to a Picture, and a failure prints that picture's file name.
    for (int i = 0; i < Pictures::kCount; ++i) {
        const auto picture = static_cast<Picture>(i);
        EXPECT_FALSE(pictures.get(picture).isNull()) << Pictures::fileName(picture).toStdString();
    }
}

TEST(PicturesTest, NamesThatDifferFromTheirFiles) {
    const QList<std::pair<Picture, QString>> cases = {
        {Picture::nextKeyPressed, "Next.png"},
        {Picture::nextKey, "Next1.png"},
        {Picture::selectKeyPressed, "Select.png"},
        {Picture::selectKey, "Select1.png"},
        {Picture::resetIcon, "refresh32.jpg"},
        {Picture::setupIcon, "preferences32.jpg"},
        {Picture::quitIcon, "cancel32.tif"},
        {Picture::compositeCables, "48px-Composite-cables.jpg"},
        {Picture::powerKey, "Power.png"},
        {Picture::powerKeyPressed, "Power1.png"},
    };
    for (const auto& [picture, file] : cases)
        EXPECT_EQ(Pictures::fileName(picture), file);
}

TEST(PicturesTest, APictureIsReadOnceAndKeptForTheRestOfTheRun) {
    QTemporaryDir folder;
    writeImage(folder.filePath("Up.png"), Qt::red);
    Pictures pictures(folder.path());

    const QPixmap first = pictures.get(Picture::upKeyPressed);
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(QFile::remove(folder.filePath("Up.png")));

    // An equal cacheKey shows the same pixmap data came back; the file is already gone, so it
    // cannot have been read again.
    EXPECT_EQ(pictures.get(Picture::upKeyPressed).cacheKey(), first.cacheKey());
}

TEST(PicturesTest, APictureWhoseFileWasMissingIsFoundOnceTheFileAppears) {
    QTemporaryDir folder;
    Pictures pictures(folder.path());

    // A miss is not remembered: once Stop1.png exists, the same Pictures object loads it.
    EXPECT_TRUE(pictures.get(Picture::stopKey).isNull());
    writeImage(folder.filePath("Stop1.png"), Qt::blue);
    EXPECT_FALSE(pictures.get(Picture::stopKey).isNull());

    // A folder that does not exist gives a null pixmap rather than an error.
    EXPECT_TRUE(Pictures(folder.filePath("no-such-folder")).get(Picture::stopKey).isNull());
}

TEST(PicturesTest, OnlyPlay1HasWhiteAsItsTransparentColour) {
    QTemporaryDir folder;
    writeImage(folder.filePath("Play1.png"), Qt::red);
    writeImage(folder.filePath("Play.png"), Qt::red);
    Pictures pictures(folder.path());

    const QImage play1 = pictures.get(Picture::playKey).toImage();
    const QImage play = pictures.get(Picture::playKeyPressed).toImage();

    // In Play1 (playKey) the white corner becomes fully transparent while the red centre is
    // unchanged; in Play (playKeyPressed) the same white stays opaque.
    EXPECT_EQ(qAlpha(play1.pixel(0, 0)), 0);
    EXPECT_EQ(play1.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(qAlpha(play.pixel(0, 0)), 255);
    EXPECT_EQ(play.pixelColor(0, 0), QColor(Qt::white));
}

// In the build tree the pictures sit in resources/ beside the executable; installed, the
// executable is in bin/ and the pictures in share/tavrel/.
TEST(PicturesTest, TheResourceFolderIsBesideTheExecutableInTheBuildAndInShareOnceInstalled) {
    QTemporaryDir tree;
    ASSERT_TRUE(QDir(tree.path()).mkpath("build/bin/resources"));
    ASSERT_TRUE(QDir(tree.path()).mkpath("usr/bin"));
    ASSERT_TRUE(QDir(tree.path()).mkpath("usr/share/tavrel"));

    // Both layouts exist in one tree, so each call must pick the folder that matches its own
    // executable folder.
    EXPECT_EQ(Pictures::resourceFolderFor(tree.filePath("build/bin")),
              tree.filePath("build/bin/resources"));
    EXPECT_EQ(Pictures::resourceFolderFor(tree.filePath("usr/bin")),
              tree.filePath("usr/share/tavrel"));
}

} // namespace
