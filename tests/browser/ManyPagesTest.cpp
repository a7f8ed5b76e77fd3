#include "EventWait.h"
#include "RemotePageFixture.h"
#include "gui/BevelButton.h"

#include <QAbstractButton>
#include <QMap>
#include <QMenu>

// Twenty pages pressing at once, each fifty times: every press reaches the device, in the order
// its page made it, and the operator's click at the desk gets through among them.
namespace {

constexpr int kPresses = 50;

// One page's part: it presses two buttons in turn, and it alone changes what they set, so every
// command it causes can be told from the others' on the line.
struct PagePart {
    const char* first;
    const char* second;
    char family;    // the command its presses send
    int place;      // the digit that shows its choice, or the port's bit for 'P'
    char firstSets; // what that digit (or bit, '1' set) becomes
    char secondSets;
};

// Split and the audio matrix on, so that every display and audio output is the operator's own
// choice; each first press changes the first start's state.
const PagePart kParts[] = {
    {"Monitor PC2 VGA", "Monitor PC1 VGA", 'V', 1, '2', '1'},
    {"Projector PC1 VGA", "Projector PC2 VGA", 'V', 2, '1', '2'},
    {"Zone A PC1VGA", "Zone A PC2VGA", 'V', 3, '1', '2'},
    {"Zone B PC1 VGA", "Zone B PC2 VGA", 'V', 4, '1', '2'},
    {"AMP audio PC2", "AMP audio PC1", 'O', 1, '2', '1'},
    {"PC audio PC1", "PC audio PC2", 'O', 2, '1', '2'},
    {"Zone A audio PC1", "Zone A audio PC2", 'O', 3, '1', '2'},
    {"Zone B audio PC1", "Zone B audio PC2", 'O', 4, '1', '2'},
    {"P1 Zone B", "P1 Zone A", 'P', 0, '1', '0'},
    {"P2 Zone B", "P2 Zone A", 'P', 1, '1', '0'},
    {"P3 Zone B", "P3 Zone A", 'P', 2, '1', '0'},
    {"P4 Zone B", "P4 Zone A", 'P', 3, '1', '0'},
    {"P5 Zone A", "P5 Zone B", 'P', 4, '0', '1'},
    {"P6 Zone A", "P6 Zone B", 'P', 5, '0', '1'},
    {"P7 Zone A", "P7 Zone B", 'P', 6, '0', '1'},
    {"P8 Zone A", "P8 Zone B", 'P', 7, '0', '1'},
    {"Microphone On", "Microphone Off", 'M', 1, '1', '2'},
    // AV2 and AV3 are wired crossed.
    {"A/V Source AV2", "A/V Source AV1", 'A', 1, '3', '1'},
    {"A/V Source AV3", "A/V Source AV4", 'A', 1, '2', '4'},
    {"Scaler Resolution 1024 x 768", "Scaler Resolution 800 x 600", 'R', 1, '2', '1'},
};

qsizetype commandLength(char family) {
    return family == 'V' || family == 'O' ? 5 : 2;
}

// Reads the line back into each page's choices, in the order they arrived. Whatever cannot be
// told apart, or is not one page's change, is a fault.
struct LineReading {
    QMap<int, QByteArray> choices; // by page
    QByteArray desktopRows;        // the scaler rows nobody's page chooses
    QStringList faults;
    QByteArray lastSource;
    char lastScalerRow = 0;
};

LineReading readLine(const QByteArray& line, QByteArray video, QByteArray audio, quint8 ports) {
    LineReading reading;
    char previous = 0;
    for (qsizetype at = 0; at < line.size();) {
        const char family = line[at];
        const QByteArray command = line.mid(at, commandLength(family));
        at += command.size();
        QList<int> pages;
        QByteArray sets;
        if (family == 'V' || family == 'O') {
            QByteArray& last = family == 'V' ? video : audio;
            for (int place = 1; place < 5; ++place) {
                if (command[place] == last[place])
                    continue;
                for (int page = 0; page < int(std::size(kParts)); ++page) {
                    if (kParts[page].family == family && kParts[page].place == place)
                        pages << page;
                }
                sets += command[place];
            }
            last = command;
            // A source is followed by the routing as it stands.
            if (family == 'V' && previous == 'A' && sets.isEmpty()) {
                previous = family;
                continue;
            }
        } else if (family == 'P') {
            const auto mask = quint8(command[1]);
            for (int bit = 0; bit < 8; ++bit) {
                if (((mask ^ ports) >> bit & 1) == 0)
                    continue;
                for (int page = 0; page < int(std::size(kParts)); ++page) {
                    if (kParts[page].family == 'P' && kParts[page].place == bit)
                        pages << page;
                }
                sets += (mask >> bit & 1) ? '1' : '0';
            }
            ports = mask;
        } else {
            for (int page = 0; page < int(std::size(kParts)); ++page) {
                const PagePart& part = kParts[page];
                if (part.family == family &&
                    (part.firstSets == command[1] || part.secondSets == command[1]))
                    pages << page;
            }
            sets = command.mid(1);
            if (family == 'A')
                reading.lastSource = command;
            if (family == 'R') {
                reading.lastScalerRow = command[1];
                if (pages.isEmpty()) {
                    reading.desktopRows += command[1];
                    previous = family;
                    continue;
                }
            }
        }
        if (pages.size() == 1)
            reading.choices[pages.first()] += sets;
        else
            reading.faults << QStringLiteral("%1 at byte %2 is not one page's change")
                                  .arg(QString::fromLatin1(command.toHex()))
                                  .arg(at - command.size());
        previous = family;
    }
    return reading;
}

class ManyPagesTest : public RemotePageFixture {};

TEST_F(ManyPagesTest, TwentyPagesPressingFiftyTimesEachLoseAndReorderNothing) {
    panel->video().split().click();
    panel->audio().matrixOn().click();
    // The routing split and the audio matrix on, as the reading below starts from.
    const QByteArray setup = deviceReceivesUntilQuiet();
    ASSERT_TRUE(setup.startsWith("V1555") && setup.endsWith("O1444")) << setup.toStdString();

    std::vector<std::unique_ptr<BrowserPage>> pages;
    for (size_t i = 0; i < std::size(kParts); ++i) {
        pages.push_back(openPanelPage(i % 2 ? kPhone : kTablet));
        ASSERT_TRUE(pages.back());
    }
    ASSERT_EQ(service().server().clientCount(), int(std::size(kParts)));

    // Every page starts pressing before any has finished.
    for (size_t i = 0; i < pages.size(); ++i) {
        const PagePart& part = kParts[i];
        const auto started = pages[i]->evaluate(
            QStringLiteral(R"(window.presses = (async () => {
  const names = [%1, %2];
  for (let i = 0; i < %3; ++i) {
    %4.click();
    await new Promise((done) => setTimeout(done, 1));
  }
})(), true)")
                .arg(BrowserPage::literal(QString::fromUtf8(part.first)),
                     BrowserPage::literal(QString::fromUtf8(part.second)))
                .arg(kPresses)
                .arg(BrowserPage::buttonNamedBy(QStringLiteral("names[i % 2]"))));
        ASSERT_EQ(started, QJsonValue(true)) << pages[i]->scriptErrors().join('\n').toStdString();
    }

    qsizetype pressBytes = 0;
    for (const PagePart& part : kParts) {
        // A source is followed by the routing.
        pressBytes += kPresses * (commandLength(part.family) + (part.family == 'A' ? 5 : 0));
    }
    // The operator chooses a scaler row at the desk while the pages press: as soon as the first
    // press is through, since a panel slower than the pages (under a sanitizer, say) takes the
    // rest in ever larger batches.
    QByteArray line = deviceReceives(2);
    ASSERT_LT(line.size(), pressBytes) << "the pages finished before the desk could click";
    widget<BevelButton>(QStringLiteral("Scaler"))->menu()->actions().at(2)->trigger();
    line += deviceReceives(pressBytes + 2 - line.size(), std::chrono::minutes(1));
    line += deviceReceivesUntilQuiet();

    const LineReading reading = readLine(line, "V1555", "O1444", 0xF0);
    EXPECT_EQ(reading.faults, QStringList());
    for (int page = 0; page < int(std::size(kParts)); ++page) {
        const PagePart& part = kParts[page];
        SCOPED_TRACE(part.first);
        QByteArray expected;
        for (int i = 0; i < kPresses; ++i)
            expected += i % 2 ? part.secondSets : part.firstSets;
        EXPECT_EQ(reading.choices.value(page), expected);
    }
    EXPECT_EQ(reading.desktopRows, "3");
    EXPECT_EQ(line.size(), pressBytes + 2);

    // Everyone ends where the last presses left the panel.
    EXPECT_EQ(rows("Video"),
              (QList<QStringList>{{"1", "2", "2", "2", QString::fromLatin1(reading.lastSource), "1",
                                   QString::number(reading.lastScalerRow - '1'), "0", "0"}}));
    EXPECT_EQ(rows("Audio"), (QList<QStringList>{{"1", "1", "2", "2", "2"}}));
    EXPECT_EQ(rows("PortZone"), (QList<QStringList>{{"1", "1", "1", "1", "0", "0", "0", "0"}}));
    QStringList lastPressed;
    for (const PagePart& part : kParts) {
        if (part.family != 'A' && part.family != 'R')
            lastPressed << BrowserPage::literal(QString::fromUtf8(part.second));
    }
    for (auto& page : pages) {
        EXPECT_TRUE(page->waitFor(QStringLiteral("[%1].every((name) => %2?.getAttribute("
                                                 "'aria-pressed') === 'true')")
                                      .arg(lastPressed.join(QLatin1Char(',')),
                                           BrowserPage::buttonNamedBy(QStringLiteral("name")))));
        EXPECT_EQ(page->scriptErrors(), QStringList());
    }
    EXPECT_TRUE(widget<QAbstractButton>(QStringLiteral("MonitorPC1VGA"))->isChecked());
    EXPECT_TRUE(widget<QAbstractButton>(QStringLiteral("MicOff"))->isChecked());
    EXPECT_EQ(service().server().clientCount(), int(std::size(kParts)));
}

} // namespace
