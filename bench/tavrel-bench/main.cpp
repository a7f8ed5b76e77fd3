#include "DeviceLine.h"
#include "XDisplay.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

// Starts the panel and the bare window as an operator would, under an X server with no window
// manager, and prints one table: each figure of the panel beside the reference it is held
// against. The panel is measured from outside only: the X server tells when its window shows,
// the device's end of the serial line when its bytes arrive, /proc what it costs.

namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

// What a first start sends: the whole default state, as the device must receive it.
const QByteArray kFirstStartStream =
    QByteArray("M2V1555V1555V1555R1A1V1555V1555O1O14O144O1444O1444O1444O1444O1444O1444O1444") +
    QByteArray("P\x00P\x00P\x00P\x00P\x10P\x30P\x70P\xf0", 16);
constexpr double kCommandWait = 0.010;  // systemWrite's wait before every command
constexpr double kMomentaryPush = 0.52; // the scaler button held more than 30 ticks
constexpr int kDesignHeight = 721;
constexpr auto kHold = 60ms; // how long a click keeps the button down

// Monitor PC1 VGA and PC2 VGA, at their centres on the design canvas; a first start leaves
// PC1 pressed, so the clicks alternate starting with PC2 and every click changes the routing.
constexpr int kButtonX = 496;
constexpr int kButtonY[2] = {290, 228};

void fail(const QString& message) {
    std::fprintf(stderr, "tavrel-bench: %s\n", qPrintable(message));
    std::exit(1);
}

int commandCount(const QByteArray& bytes) {
    int commands = 0;
    for (qsizetype i = 0; i < bytes.size(); ++commands) {
        const char letter = bytes.at(i++);
        if (letter == 'P' || letter == 'A' || letter == 'M' || letter == 'R') {
            ++i;
        } else if (letter == 'I') {
            i += 3;
        } else if (letter == 'V' || letter == 'O') {
            for (int digits = 0; digits < 4 && i < bytes.size() && std::isdigit(bytes.at(i));
                 ++digits)
                ++i;
        }
    }
    return commands;
}

struct Costs {
    long ticks = 0;    // user and system time, in clock ticks
    long switches = 0; // context switches of every thread: one per wake-up, near enough
};

Costs costs(qint64 pid) {
    Costs result;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // The fields after the command name, which may hold spaces, start after its ')'.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            result.ticks = fields.at(11).toLong() + fields.at(12).toLong();
    }
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                result.switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
    }
    return result;
}

double peakResidentMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One start of a program with `place` as its home, runtime and temporary folder, with only the
// bench's terminal among its ports: in a fresh place the panel makes its first start, in the place
// of an earlier run it restarts with what that run stored.
class Run {
public:
    Run(XDisplay& display, const QString& program, bool withLine, const QTemporaryDir& place)
        : mDisplay(display) {
        if (!place.isValid())
            fail(QStringLiteral("cannot make a temporary folder"));
        const QString home = place.filePath(QStringLiteral("home"));
        const QString tmp = place.filePath(QStringLiteral("tmp"));
        // The panel takes simulator ports only from a folder nobody else can write.
        const QString runtime = place.filePath(QStringLiteral("run"));
        constexpr QFile::Permissions kPrivate =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QDir().mkpath(home);
        QDir().mkpath(tmp);
        QDir().mkdir(runtime, kPrivate);
        QDir().mkdir(runtime + QStringLiteral("/kelvane-ports"), kPrivate);
        if (withLine && !mLine.open(runtime + QStringLiteral("/kelvane-ports/kelvane")))
            fail(mLine.errorString());

        QProcessEnvironment environment;
        const QProcessEnvironment mine = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {QStringLiteral("PATH"), QStringLiteral("DISPLAY"),
                                    QStringLiteral("XAUTHORITY"), QStringLiteral("LANG")}) {
            if (mine.contains(name))
                environment.insert(name, mine.value(name));
        }
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("TMPDIR"), tmp);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        mProcess.setProcessEnvironment(environment);
        mProcess.setStandardOutputFile(QProcess::nullDevice());
        mProcess.setStandardErrorFile(place.filePath(QStringLiteral("stderr.log")));

        // Every start begins on a quiet machine: what the program before it left to write
        // (its settings file, its temporary folder) goes to disk first, not during this start.
        ::sync();
        std::this_thread::sleep_for(300ms);
        mDisplay.drain();
        mStarted = BenchClock::now();
        mProcess.start(program, {});
        if (!mProcess.waitForStarted())
            fail(QStringLiteral("cannot start %1").arg(program));
        const auto mapped = mDisplay.waitForMap(30s);
        if (!mapped)
            fail(QStringLiteral("%1 showed no window").arg(program));
        mWindow = mapped->window;
        mShown = mapped->at;
        if (withLine)
            mLine.waitForQuiet(1500ms, 20s);
    }
    ~Run() {
        mProcess.terminate();
        if (!mProcess.waitForFinished(5000))
            mProcess.kill();
        mProcess.waitForFinished(5000);
    }

    double secondsToShown() const { return Seconds(mShown - mStarted).count(); }
    qint64 pid() const { return mProcess.processId(); }
    xcb_window_t window() const { return mWindow; }
    DeviceLine& line() { return mLine; }

private:
    XDisplay& mDisplay;
    DeviceLine mLine;
    QProcess mProcess;
    BenchClock::time_point mStarted;
    BenchClock::time_point mShown;
    xcb_window_t mWindow = 0;
};

struct Idle {
    double cpuPercent;
    double wakeupsPerSecond;
    double peakMiB;
};

Idle idle(qint64 pid, std::chrono::seconds period) {
    const Costs before = costs(pid);
    const auto from = BenchClock::now();
    std::this_thread::sleep_for(period);
    const Costs after = costs(pid);
    const double elapsed = Seconds(BenchClock::now() - from).count();
    const double tick = 1.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    return {100.0 * static_cast<double>(after.ticks - before.ticks) * tick / elapsed,
            static_cast<double>(after.switches - before.switches) / elapsed, peakResidentMiB(pid)};
}

void row(const char* measure, const QString& panel, const QString& reference, double ratio,
         const char* target, double limit) {
    std::printf("| %-38s | %-10s | %-30s | %6.2f | %-9s | %-3s |\n", measure, qPrintable(panel),
                qPrintable(reference), ratio, target, ratio <= limit ? "yes" : "no");
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Measures the panel against a bare Qt window and the device's waits."));
    parser.addHelpOption();
    const QCommandLineOption binOption(
        QStringLiteral("bin"), QStringLiteral("Folder with tavrel and bench-bare-window."),
        QStringLiteral("DIR"), QCoreApplication::applicationDirPath());
    const QCommandLineOption startsOption(QStringLiteral("starts"),
                                          QStringLiteral("Starts of each program (default 15)."),
                                          QStringLiteral("N"), QStringLiteral("15"));
    const QCommandLineOption clicksOption(
        QStringLiteral("clicks"), QStringLiteral("Clicks on display buttons (default 200)."),
        QStringLiteral("N"), QStringLiteral("200"));
    parser.addOptions({binOption, startsOption, clicksOption});
    parser.process(app);
    const QDir bin(parser.value(binOption));
    const QString panel = bin.filePath(QStringLiteral("tavrel"));
    const QString bare = bin.filePath(QStringLiteral("bench-bare-window"));
    const int starts = std::max(1, parser.value(startsOption).toInt());
    const int clicks = std::max(2, parser.value(clicksOption).toInt());

    XDisplay display;
    if (!display.open())
        fail(display.errorString());

    // Starts, alternating the two programs so that a slow moment of the machine falls on both.
    std::vector<double> panelStarts, panelRestarts, bareStarts, streams;
    bool streamAsExpected = true;
    int commands = 0;
    for (int i = 0; i < starts; ++i) {
        {
            const QTemporaryDir place;
            Run run(display, bare, false, place);
            bareStarts.push_back(run.secondsToShown());
        }
        const QTemporaryDir place;
        {
            Run run(display, panel, true, place);
            panelStarts.push_back(run.secondsToShown());
            const std::vector<DeviceLine::Byte> bytes = run.line().bytes();
            QByteArray received;
            for (const DeviceLine::Byte& byte : bytes)
                received += byte.value;
            streamAsExpected = streamAsExpected && received == kFirstStartStream;
            commands = commandCount(received);
            if (bytes.empty())
                fail(QStringLiteral("the panel sent nothing to the device"));
            // SystemInitialize starts one command wait before its first byte.
            streams.push_back(Seconds(bytes.back().at - bytes.front().at).count() + kCommandWait);
            // Where the stream's time goes: the gap before each command, in milliseconds.
            QString gaps;
            for (size_t b = 1; b < bytes.size(); ++b) {
                if (std::isalpha(static_cast<unsigned char>(bytes[b].value)) &&
                    !(bytes[b - 1].value == 'P'))
                    gaps += QString::asprintf(" %c%.1f", bytes[b].value,
                                              Seconds(bytes[b].at - bytes[b - 1].at).count() * 1e3);
            }
            std::fprintf(stderr, "gaps before each command (ms):%s\n", qPrintable(gaps));
        }
        // The everyday start: the same panel again, restoring what the first start stored.
        Run again(display, panel, true, place);
        panelRestarts.push_back(again.secondsToShown());
        std::fprintf(stderr,
                     "start %d: bare %.3f s, panel %.3f s, restart %.3f s, first-start stream "
                     "%.3f s\n",
                     i + 1, bareStarts.back(), panelStarts.back(), panelRestarts.back(),
                     streams.back());
    }

    Idle bareIdle{};
    {
        const QTemporaryDir place;
        Run run(display, bare, false, place);
        bareIdle = idle(run.pid(), 10s);
    }

    Idle panelIdle{};
    std::vector<double> latencies;
    {
        const QTemporaryDir place;
        Run run(display, panel, true, place);
        panelIdle = idle(run.pid(), 10s);
        // The design canvas sits under the menu bar.
        const int top = std::max(0, display.size(run.window()).height - kDesignHeight);
        for (int i = 0; i < clicks; ++i) {
            const size_t before = run.line().count();
            // A finger holds the button down for a moment; the button acts when it comes up.
            display.press(run.window(), kButtonX, top + kButtonY[i % 2]);
            std::this_thread::sleep_for(kHold);
            if (run.line().count() != before)
                fail(
                    QStringLiteral("click %1 sent a command before the button came up").arg(i + 1));
            const auto clicked = BenchClock::now();
            display.release();
            if (!run.line().waitForCount(before + 5, 3s))
                fail(QStringLiteral("click %1 brought no command to the device").arg(i + 1));
            latencies.push_back(Seconds(run.line().bytes().at(before + 4).at - clicked).count());
            run.line().waitForQuiet(40ms, 2s);
        }
    }

    // A start on this kind of machine now and then takes two or three times as long for no
    // reason of its own (the loader alone varies from 10 to 60 ms); the fastest start of each
    // program is what it costs, the median says how often the machine got in the way.
    const double panelStart = *std::min_element(panelStarts.begin(), panelStarts.end());
    const double panelRestart = *std::min_element(panelRestarts.begin(), panelRestarts.end());
    const double bareStart = *std::min_element(bareStarts.begin(), bareStarts.end());
    const double stream = median(streams);
    const double streamReference = kMomentaryPush + kCommandWait * commands;
    const double clickMedian = median(latencies);
    const double clickWorst = *std::max_element(latencies.begin(), latencies.end());

    std::printf("| %-38s | %-10s | %-30s | %6s | %-9s | %-3s |\n", "measure", "panel", "reference",
                "ratio", "target", "met");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", "----------------------------------------", "------------",
                "--------------------------------", "--------", "-----------", "-----");
    row("first start to window shown, best", QString::asprintf("%.3f s", panelStart),
        QString::asprintf("bare window %.3f s", bareStart), panelStart / bareStart, "<= 1.5", 1.5);
    row("restart to window shown, best", QString::asprintf("%.3f s", panelRestart),
        QString::asprintf("bare window %.3f s", bareStart), panelRestart / bareStart, "<= 1.5",
        1.5);
    row("SystemInitialize, first-start stream", QString::asprintf("%.3f s", stream),
        QString::asprintf("0.52 s + %d x 0.01 s = %.2f s", commands, streamReference),
        stream / streamReference, "<= 1.05", 1.05);
    row("click to 5 bytes at the device, median", QString::asprintf("%.1f ms", clickMedian * 1e3),
        QStringLiteral("10 ms"), clickMedian / kCommandWait, "<= 1.2", 1.2);
    std::printf("| %-38s | %-10s | %-30s | %6.2f | %-9s | %-3s |\n",
                qPrintable(QStringLiteral("click to 5 bytes, worst of %1").arg(clicks)),
                qPrintable(QString::asprintf("%.1f ms", clickWorst * 1e3)), "10 ms",
                clickWorst / kCommandWait, "-", "-");
    row("peak resident memory after start", QString::asprintf("%.1f MiB", panelIdle.peakMiB),
        QString::asprintf("bare window %.1f MiB", bareIdle.peakMiB),
        panelIdle.peakMiB / bareIdle.peakMiB, "<= 1.25", 1.25);
    row("CPU while idle, 10 s after start", QString::asprintf("%.2f %%", panelIdle.cpuPercent),
        QStringLiteral("0.5 % of one core"), panelIdle.cpuPercent / 0.5, "< 1", 0.999);
    std::printf("| %-38s | %-10s | %-30s | %6s | %-9s | %-3s |\n", "wake-ups per second while idle",
                qPrintable(QString::asprintf("%.1f", panelIdle.wakeupsPerSecond)),
                qPrintable(QString::asprintf("bare window %.1f", bareIdle.wakeupsPerSecond)), "-",
                "no timers",
                panelIdle.wakeupsPerSecond <= bareIdle.wakeupsPerSecond + 1 ? "yes" : "no");
    std::printf("\n%d starts of each program, %d clicks; the device received %s first-start "
                "stream (%d commands).\n",
                starts, clicks, streamAsExpected ? "the exact" : "an UNEXPECTED", commands);
    std::printf(
        "Median start to window shown: panel %.3f s (restart %.3f s), bare window %.3f s.\n",
        median(panelStarts), median(panelRestarts), median(bareStarts));
    return 0;
}
