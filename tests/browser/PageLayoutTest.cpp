#include "RemotePageFixture.h"
#include "model/ScenePanel.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>

// The page as a phone held upright and a tablet show it: nothing to scroll sideways, and every
// button large enough for a finger. With TAVREL_PAGE_SHOTS naming a folder, the pictures for
// the documentation are taken too.
namespace {

class PageLayoutTest : public RemotePageFixture {};

TEST_F(PageLayoutTest, ThePageFitsAPhoneAndATabletWithFingerSizedButtons) {
    // A venue's usual state: a few scenes, the monitor on the second PC, the microphone on.
    ASSERT_TRUE(panel->scenes().saveCurrentAs(QStringLiteral("Lecture")));
    widget<QAbstractButton>(QStringLiteral("MonitorPC2VGA"))->click();
    widget<QAbstractButton>(QStringLiteral("MicOn"))->click();
    ASSERT_TRUE(panel->scenes().saveCurrentAs(QStringLiteral("Service")));
    ASSERT_TRUE(panel->scenes().saveCurrentAs(QStringLiteral("Concert")));

    const struct {
        const char* name;
        QSize viewport;
        bool dark;
    } screens[] = {
        {"remote-page-phone", kPhone, false},
        {"remote-page-tablet", kTablet, false},
        {"remote-page-phone-dark", kPhone, true},
    };
    const QString shots = qEnvironmentVariable("TAVREL_PAGE_SHOTS");
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        auto page = openPanelPage(screen.viewport);
        ASSERT_TRUE(page);
        if (screen.dark) {
            ASSERT_TRUE(page->prefersDarkColours());
        }
        EXPECT_EQ(page->evaluate(
                      QStringLiteral("document.documentElement.scrollWidth <= window.innerWidth")),
                  QJsonValue(true));
        // Every shown control, by its name, with its size where it is smaller than 44 by 44.
        const auto small = page->evaluate(QStringLiteral(R"([...document.querySelectorAll('button')]
  .filter((b) => b.getClientRects().length > 0)
  .map((b) => [b.getAttribute('aria-label') || b.textContent.trim(), b.getBoundingClientRect()])
  .filter(([, box]) => box.width < 44 || box.height < 44)
  .map(([name, box]) => name + ' ' + Math.round(box.width) + 'x' + Math.round(box.height)))"));
        ASSERT_TRUE(small);
        EXPECT_EQ(small->toArray(), QJsonArray());
        EXPECT_EQ(page->evaluate(
                      QStringLiteral("document.querySelectorAll('#scene-list button').length")),
                  QJsonValue(3));
        EXPECT_EQ(page->scriptErrors(), QStringList());
        if (!shots.isEmpty()) {
            QFile picture(QDir(shots).filePath(QString::fromLatin1(screen.name) + ".png"));
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
            const QByteArray png = page->screenshot();
            ASSERT_FALSE(png.isEmpty());
            picture.write(png);
        }
    }
}

} // namespace
