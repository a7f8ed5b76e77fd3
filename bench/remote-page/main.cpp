// Measures the remote panel's page in headless Chromium against the panel model on the real
// clock and a real serial port on a pseudo-terminal, served on loopback as the program serves
// it: a press on the page to its five bytes at the device, a click on the desktop to the page
// showing it, and the page's first paint in a tab that has never seen it.
//
// A press is a finger's tap, dispatched with Input.dispatchTouchEvent by the browser tests'
// driver, so it goes through the browser's own touch handling to the click as on a phone. That
// dispatch takes the headless browser some 30 ms before the page sees the click (a touch is
// answered once a frame has been drawn), against a 10 ms command wait: timed from the driver,
// the browser's input pipeline would be the figure. Subtracting a no-op evaluate's round trip
// would not remove it either, since it is no round trip. So the press is timed from inside the
// page: a probe script notes performance.now() as the click is dispatched, and the page's
// clock is matched to this program's by the shortest of many evaluate round trips (both run on
// the machine's monotonic clock). The figure then holds the page's click handler, its
// WebSocket message, the server, the model with its command wait, and the line; the time from
// the driver's tap is printed beside it.
//
// A desktop click is timed the same way the other way round: a MutationObserver in the page
// notes the moment the button's new state lands in the document. It looks at one watched
// button per change, and nothing polls between the change and its time.

#include "BrowserPage.h"
#include "EventWait.h"
#include "FakeKeyState.h"
#include "FakeSerialPortList.h"
#include "HeadlessBrowser.h"
#include "PseudoTerminal.h"
#include "ScriptedDialogs.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "gui/RemotePanelSetup.h"
#include "model/ButtonControl.h"
#include "model/ControlPanel.h"
#include "model/VideoPanel.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <vector>

namespace {
using BenchClock = std::chrono::steady_clock;

constexpr double kCommandWaitMs = 10.0;
constexpr double kPressBoundMs = 1.3 * kCommandWaitMs;
constexpr double kDesktopBoundMs = 50.0;
constexpr double kFirstPaintBoundMs = 300.0;
constexpr QSize kPhone{390, 844};
constexpr int kClockSamples = 25;
constexpr int kDeviceLimitMs = 5000;

const BenchClock::time_point kStarted = BenchClock::now();

// This program's clock in milliseconds, the unit the page's performance.now() speaks.
double nowMs() {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - kStarted).count();
}

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "remote-page-bench: %s\n", qPrintable(message));
    std::exit(1);
}

// In the page before its own script runs. Timestamps are taken where the event happens, and
// stay in the page until asked for, so the DevTools round trips never fall inside a figure.
// The observer does almost nothing per change: it looks at one watched button, and for the
// first state only until a button is enabled.
const QString kProbe = QStringLiteral(R"(
(() => {
  const probe = { clicks: [], sends: [], firstStateAt: null, firstStateFrameAt: null,
                  watched: null, shownAt: null };
  window.benchProbe = probe;
  addEventListener('click', () => probe.clicks.push(performance.now()), true);
  const send = WebSocket.prototype.send;
  WebSocket.prototype.send = function (data) {
    probe.sends.push(performance.now());
    return send.call(this, data);
  };
  new MutationObserver(() => {
    const now = performance.now();
    if (probe.firstStateAt === null && document.querySelector('button.control:enabled')) {
      probe.firstStateAt = now;
      requestAnimationFrame(() => { probe.firstStateFrameAt = performance.now(); });
    }
    if (probe.watched && probe.watched.getAttribute('aria-pressed') === 'true') {
      probe.shownAt = now;
      probe.watched = null;
    }
  }).observe(document, { subtree: true, attributes: true,
                         attributeFilter: ['disabled', 'aria-pressed'] });
})();
)");

// A tab in a browser context of its own, as a phone that has never opened the page: no
// cookie, nothing cached. Touch input and a phone's screen, as the browser tests use.
class FreshTab {
public:
    explicit FreshTab(HeadlessBrowser& browser) : mBrowser(browser) {
        const auto context = browser.call(QStringLiteral("Target.createBrowserContext"));
        if (!context)
            fail(browser.errorString());
        mContext = context->value(QLatin1String("browserContextId")).toString();
        mPage = browser.newPage(kPhone, mContext);
        const bool ready =
            mPage && browser.call(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
                                  {{"source", kProbe}}, mPage->session());
        if (!ready)
            fail(browser.errorString());
    }
    ~FreshTab() {
        mPage.reset();
        mBrowser.call(QStringLiteral("Target.disposeBrowserContext"),
                      {{"browserContextId", mContext}});
    }
    FreshTab(const FreshTab&) = delete;
    FreshTab& operator=(const FreshTab&) = delete;

    BrowserPage& page() { return *mPage; }

private:
    HeadlessBrowser& mBrowser;
    QString mContext;
    std::unique_ptr<BrowserPage> mPage;
};

double number(BrowserPage& page, const QString& expression) {
    const auto value = page.evaluate(expression);
    if (!value || !value->isDouble())
        fail(QStringLiteral("the page has no number for %1").arg(expression));
    return value->toDouble();
}

// The page's performance.now() against this program's clock. Both run on the machine's
// monotonic clock, only from different origins: the reading with the shortest round trip pins
// the page's time to the middle of that trip, to within half of it.
struct PageClock {
    double offsetMs = 0;
    double withinMs = 1e9;
    std::vector<double> roundTripsMs;

    double toBench(double pageMs) const { return pageMs - offsetMs; }

    static PageClock match(BrowserPage& page) {
        PageClock clock;
        for (int i = 0; i < kClockSamples; ++i) {
            const double before = nowMs();
            const double pageNow = number(page, QStringLiteral("performance.now()"));
            const double after = nowMs();
            clock.roundTripsMs.push_back(after - before);
            if ((after - before) / 2 < clock.withinMs) {
                clock.withinMs = (after - before) / 2;
                clock.offsetMs = pageNow - (before + after) / 2;
            }
        }
        return clock;
    }
};

// The bytes of one command as the device end reads them, and when the last one arrived.
struct Arrival {
    QByteArray bytes;
    double atMs = 0;
};

// Reads the device end on a thread of its own, so that the arrival is timed when it happens
// while this thread runs the panel; the event loop is woken as soon as the bytes are in.
std::future<Arrival> awaitCommand(PseudoTerminal& device) {
    return std::async(std::launch::async, [&device] {
        Arrival arrival;
        arrival.bytes = device.read(5, kDeviceLimitMs);
        arrival.atMs = nowMs();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        return arrival;
    });
}

Arrival take(std::future<Arrival>& pending) {
    waitUntil(
        [&] { return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::milliseconds(kDeviceLimitMs + 1000));
    const Arrival arrival = pending.get();
    if (arrival.bytes.size() != 5 || arrival.bytes.at(0) != 'V')
        fail(QStringLiteral("the device got \"%1\", not one video command")
                 .arg(QString::fromLatin1(arrival.bytes.toPercentEncoding())));
    return arrival;
}

QString pressedOnPage(const QString& name) {
    return BrowserPage::button(name) + QStringLiteral("?.getAttribute('aria-pressed') === 'true'");
}

struct Figure {
    explicit Figure(QString name, std::vector<double> times = {})
        : what(std::move(name)), ms(std::move(times)) {}

    QString what;
    std::vector<double> ms;
    QString bound;
    std::optional<bool> met;
};

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * double(values.size())));
    return values.at(std::clamp<std::size_t>(rank, 1, values.size()) - 1);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

void printTable(const std::vector<Figure>& figures) {
    std::printf("| %-52s | %8s | %8s | %8s | %3s | %-20s | %-4s |\n", "measured", "median", "p90",
                "worst", "n", "bound", "");
    std::printf("|------------------------------------------------------|----------|----------|---"
                "-------|-----|----------------------|------|\n");
    for (const Figure& figure : figures) {
        std::printf("| %-52s | %5.1f ms | %5.1f ms | %5.1f ms | %3zu | %-20s | %-4s |\n",
                    qPrintable(figure.what), median(figure.ms), percentile(figure.ms, 0.9),
                    worst(figure.ms), figure.ms.size(), qPrintable(figure.bound),
                    !figure.met ? "" : (*figure.met ? "PASS" : "FAIL"));
    }
}

// The browser runs on this machine's two cores beside the panel, where a phone's would not: a
// page that has just opened keeps it busy for a while (and a closed tab's processes going away),
// which showed as presses of 50 to 250 ms whose bytes had left the panel on time but were read
// late at the device end. Each figure starts once that has died down, with the event loop running
// so that the server goes on answering.
void settle(std::chrono::milliseconds pause) {
    waitUntil([] { return false; }, pause);
}

quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
} // namespace

int main(int argc, char* argv[]) {
    // No window is shown: the desktop's part is the model's click, as the window forwards it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the remote panel's page in headless Chromium against the panel on a "
                       "pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption opensOption(QStringLiteral("opens"),
                                         QStringLiteral("Fresh tabs opened for the first paint."),
                                         QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption pressesOption(QStringLiteral("presses"),
                                           QStringLiteral("Presses on the page."),
                                           QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption clicksOption(QStringLiteral("clicks"),
                                          QStringLiteral("Clicks on the desktop."),
                                          QStringLiteral("n"), QStringLiteral("50"));
    parser.addOptions({opensOption, pressesOption, clicksOption});
    parser.process(app);
    const int opens = std::max(1, parser.value(opensOption).toInt());
    const int presses = std::max(1, parser.value(pressesOption).toInt());
    const int clicks = std::max(1, parser.value(clicksOption).toInt());

    if (HeadlessBrowser::executable().isEmpty()) {
        std::printf("remote-page-bench: skipped, chromium is not installed (tools/dev.sh "
                    "installs it)\n");
        return 0;
    }

    PseudoTerminal device;
    if (!device.isValid())
        fail(QStringLiteral("no pseudo-terminal"));
    const QTemporaryDir home;
    SystemClock clock;
    ScriptedDialogs dialogs;
    FakeKeyState keys;
    FakeSerialPortList ports;
    ports.setPorts({{QStringLiteral("kelvane"), device.devicePath()}});
    Platform platform{dialogs, clock, keys, ports, [] { return std::make_unique<QtSerialPort>(); }};
    PanelSession session(platform);
    ApplicationStart start(session, home.path());
    ControlPanel panel(session);
    if (!start.open())
        fail(QStringLiteral("the settings file did not open"));
    RemotePanelSetup remote(panel);
    panel.start();
    remote.service().start();
    // The first start's whole state; the figures begin after it.
    QCoreApplication::processEvents();
    if (device.readUntilQuiet(200).isEmpty())
        fail(QStringLiteral("the first start sent nothing"));
    if (!remote.service().setPort(freeLoopbackPort()) || !remote.service().setEnabled(true))
        fail(remote.service().problem());
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/?key=%2")
                           .arg(remote.service().setting().port)
                           .arg(remote.service().key()));

    HeadlessBrowser browser;
    if (!browser.start())
        fail(browser.errorString());

    std::printf("Remote panel page: %s, loopback, %d fresh tabs, %d presses, %d desktop clicks\n",
                qPrintable(HeadlessBrowser::executable()), opens, presses, clicks);
    // Other work on the machine stretches every figure; say how busy it was.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("Load average before the run: %s\n",
                    load.readAll().split(' ').mid(0, 3).join(' ').constData());

    // First paint, each in a tab that has never seen the page; the first one also meets a
    // browser that has only just started.
    Figure firstPaint{QStringLiteral("first paint (from navigation start)")};
    Figure firstContentful{QStringLiteral("first contentful paint")};
    Figure firstStateDom{QStringLiteral("first state in the page (first enabled button)")};
    Figure firstStateFrame{QStringLiteral("first state's frame")};
    for (int round = 0; round < opens; ++round) {
        settle(std::chrono::seconds(1));
        FreshTab tab(browser);
        BrowserPage& page = tab.page();
        if (page.open(address) != 200)
            fail(QStringLiteral("the page did not open: ") + browser.errorString());
        if (!page.waitFor(QStringLiteral("performance.getEntriesByType('paint').length >= 2 && "
                                         "benchProbe.firstStateFrameAt !== null")))
            fail(QStringLiteral("the page did not paint its first state: ") +
                 page.scriptErrors().join(QLatin1Char('\n')));
        const auto paints = page.evaluate(QStringLiteral(
            "Object.fromEntries(performance.getEntriesByType('paint').map((e) => [e.name, "
            "e.startTime]))"));
        const QJsonObject paint = paints ? paints->toObject() : QJsonObject();
        firstPaint.ms.push_back(paint.value(QLatin1String("first-paint")).toDouble());
        firstContentful.ms.push_back(
            paint.value(QLatin1String("first-contentful-paint")).toDouble());
        firstStateDom.ms.push_back(number(page, QStringLiteral("benchProbe.firstStateAt")));
        firstStateFrame.ms.push_back(number(page, QStringLiteral("benchProbe.firstStateFrameAt")));
    }
    // Every tab a phone opens first paints within the bound, the cold one included.
    firstPaint.bound = QStringLiteral("worst <= %1 ms").arg(kFirstPaintBoundMs);
    firstPaint.met = worst(firstPaint.ms) <= kFirstPaintBoundMs;

    FreshTab tab(browser);
    BrowserPage& page = tab.page();
    if (page.open(address) != 200 ||
        !page.waitFor(QStringLiteral("benchProbe.firstStateFrameAt !== null")))
        fail(QStringLiteral("the page did not open: ") + browser.errorString());
    settle(std::chrono::seconds(2));
    const PageClock pageClock = PageClock::match(page);

    // Presses alternate between two monitor sources, so that each one is a change and sends
    // exactly one five-byte video command. A real touch through the browser's own input,
    // dispatched over DevTools, makes the click; the figure runs from the click the page sees
    // to the last byte at the device: page, WebSocket, server, model, command wait, line.
    const QString sources[] = {QStringLiteral("Monitor PC2 VGA"),
                               QStringLiteral("Monitor PC1 VGA")};
    Figure press{QStringLiteral("press on the page -> 5 bytes at the device")};
    Figure pressFromDriver{QStringLiteral("  the same from the driver's tap (4 DevTools trips)")};
    std::vector<double> pagesOwnPart;
    for (int round = 0; round < presses; ++round) {
        const QString& name = sources[round % 2];
        page.evaluate(QStringLiteral("benchProbe.clicks = []; benchProbe.sends = []; true"));
        std::future<Arrival> pending = awaitCommand(device);
        const double tapped = nowMs();
        if (!page.tap(name))
            fail(QStringLiteral("no button \"%1\" to tap").arg(name));
        const Arrival arrival = take(pending);
        const auto times =
            page.evaluate(QStringLiteral("[benchProbe.clicks.length, benchProbe.clicks[0], "
                                         "benchProbe.sends[0]]"));
        const QJsonArray seen = times ? times->toArray() : QJsonArray();
        if (seen.size() != 3 || seen[0].toInt() != 1)
            fail(QStringLiteral("the tap on \"%1\" was not one click").arg(name));
        press.ms.push_back(arrival.atMs - pageClock.toBench(seen[1].toDouble()));
        pressFromDriver.ms.push_back(arrival.atMs - tapped);
        pagesOwnPart.push_back(seen[2].toDouble() - seen[1].toDouble());
        // The next press starts from the state the panel has sent back.
        if (!page.waitFor(pressedOnPage(name)))
            fail(QStringLiteral("the page did not show \"%1\" pressed").arg(name));
    }
    press.bound = QStringLiteral("median <= %1 ms").arg(kPressBoundMs);
    press.met = median(press.ms) <= kPressBoundMs;

    // The desktop's click as the window forwards it: the model's own click, at t0. Its handler
    // waits the 10 ms before the command and sends it, then the page gets the settled panel.
    ButtonControl* desktopSources[] = {
        &panel.video().sourceButton(VideoDisplay::Monitor, VideoSource::PC2VGA),
        &panel.video().sourceButton(VideoDisplay::Monitor, VideoSource::PC1VGA)};
    Figure desktop{QStringLiteral("desktop click -> page's document shows it")};
    Figure desktopAfterHandler{QStringLiteral("  the same from the click's handler returning")};
    for (int round = 0; round < clicks; ++round) {
        page.evaluate(QStringLiteral("benchProbe.shownAt = null; benchProbe.watched = %1; true")
                          .arg(BrowserPage::button(sources[round % 2])));
        const double clicked = nowMs();
        desktopSources[round % 2]->click();
        const double handled = nowMs();
        if (!page.waitFor(QStringLiteral("benchProbe.shownAt !== null")))
            fail(QStringLiteral("the page did not show \"%1\" pressed").arg(sources[round % 2]));
        const double shown = pageClock.toBench(number(page, QStringLiteral("benchProbe.shownAt")));
        desktop.ms.push_back(shown - clicked);
        desktopAfterHandler.ms.push_back(shown - handled);
        const QByteArray sent = device.read(5, kDeviceLimitMs);
        if (sent.size() != 5 || sent.at(0) != 'V')
            fail(QStringLiteral("the desktop click sent no video command"));
    }
    desktop.bound = QStringLiteral("median <= %1 ms").arg(kDesktopBoundMs);
    desktop.met = median(desktop.ms) <= kDesktopBoundMs;

    // The clocks matched again at the end: how far they moved apart says how far the page's
    // times can be trusted.
    const PageClock again = PageClock::match(page);
    Figure roundTrip{QStringLiteral("DevTools round trip of a no-op evaluate"),
                     pageClock.roundTripsMs};

    if (!dialogs.messages().isEmpty())
        fail(QStringLiteral("the panel showed a message: ") +
             dialogs.messages().join(QLatin1Char(' ')));
    if (!page.scriptErrors().isEmpty())
        fail(QStringLiteral("the page reported errors: ") +
             page.scriptErrors().join(QLatin1Char(' ')));

    std::printf("\n");
    printTable({press, pressFromDriver, roundTrip, desktop, desktopAfterHandler, firstPaint,
                firstContentful, firstStateDom, firstStateFrame});
    std::printf("\nThe page's clock matched to this program's within %.2f ms before the presses "
                "and %.2f ms after the clicks;\nthe two matches differ by %.2f ms. The page's own "
                "part of a press (click to WebSocket send): median %.2f ms.\n",
                pageClock.withinMs, again.withinMs, std::abs(again.offsetMs - pageClock.offsetMs),
                median(pagesOwnPart));
    // A measurement, not a test: the run ends well whatever it found, and says so plainly.
    QStringList failed;
    for (const Figure* figure : {&press, &desktop, &firstPaint}) {
        if (figure->met == false)
            failed << figure->what;
    }
    if (failed.isEmpty())
        std::printf("Every bound met.\n");
    else
        std::printf("FAIL: %s\n", qPrintable(failed.join(QStringLiteral("; "))));
    return 0;
}
