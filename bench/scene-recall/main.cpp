// Measures a scene recall that changes everything against a device end on a pseudo-terminal:
// the panel model with the real clock and the real serial port, no window. The recall's time is
// from the call to the last byte at the device; all it may spend is the 10 ms the device needs
// before each command.

#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "model/ControlPanel.h"
#include "model/ScenePanel.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using BenchClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double kCommandWait = 0.010;

void fail(const char* message) {
    std::fprintf(stderr, "scene-recall-bench: %s\n", message);
    std::exit(1);
}

// The device's end of the line: every byte with the moment it arrived.
class DeviceEnd {
public:
    DeviceEnd() {
        mMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (mMaster < 0 || grantpt(mMaster) != 0 || unlockpt(mMaster) != 0)
            fail("no pseudo-terminal");
        mPath = QString::fromLocal8Bit(ptsname(mMaster));
        mHeldOpen = ::open(ptsname(mMaster), O_RDWR | O_NOCTTY);
        termios tio{};
        tcgetattr(mHeldOpen, &tio);
        cfmakeraw(&tio);
        tcsetattr(mHeldOpen, TCSANOW, &tio);
        mReader = std::thread([this] { readAll(); });
    }
    ~DeviceEnd() {
        mStop = true;
        mReader.join();
        ::close(mHeldOpen);
        ::close(mMaster);
    }
    QString path() const { return mPath; }

    struct Received {
        QByteArray bytes;
        BenchClock::time_point lastAt;
    };
    // What arrived since the last take, once the line has been quiet for 50 ms.
    Received takeWhenQuiet() {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::lock_guard<std::mutex> lock(mMutex);
            if (BenchClock::now() - mLastAt >= std::chrono::milliseconds(50)) {
                Received taken{mBytes, mLastAt};
                mBytes.clear();
                return taken;
            }
        }
    }

private:
    void readAll() {
        while (!mStop) {
            pollfd pfd{mMaster, POLLIN, 0};
            if (poll(&pfd, 1, 20) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(mMaster, buffer, sizeof buffer);
            const auto at = BenchClock::now();
            if (n <= 0)
                continue;
            std::lock_guard<std::mutex> lock(mMutex);
            mBytes.append(buffer, n);
            mLastAt = at;
        }
    }

    int mMaster = -1;
    int mHeldOpen = -1;
    QString mPath;
    std::thread mReader;
    std::atomic<bool> mStop = false;
    std::mutex mMutex;
    QByteArray mBytes;
    BenchClock::time_point mLastAt = BenchClock::now();
};

class SilentDialogs final : public Dialogs {
public:
    void message(const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        fail("the panel showed a message");
    }
    Answer question(const QString&, const QString&, Answer defaultButton) override {
        return defaultButton;
    }
    std::optional<int> popupMenu(const QPoint&, const QList<MenuEntry>&) override { return {}; }
    void showModal(QDialog*) override {}
    std::optional<QString> askText(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return {}; }
};

class NoKeys final : public KeyState {
public:
    bool isKeyDown(int) const override { return false; }
};

class OnePort final : public SerialPortList {
public:
    explicit OnePort(QString path) : mPath(std::move(path)) {}
    QList<Entry> ports() const override { return {{QStringLiteral("kelvane"), mPath}}; }

private:
    QString mPath;
};

SceneState firstStart() {
    SceneState state;
    state.routing = {"1", "5", "5", "5", "A1", false};
    state.audio = {false, "1", "4", "4", "4"};
    state.ports.inZoneA = {true, true, true, true, false, false, false, false};
    return state;
}

SceneState everythingChanged() {
    SceneState state;
    state.routing = {"3", "2", "1", "2", "A4", true};
    state.scaler = 3;
    state.microphone = true;
    state.audio = {true, "2", "1", "3", "2"};
    state.ports.inZoneA = {false, true, true, true, true, false, false, false};
    return state;
}

// Commands on the line: each starts with its family letter, and a port zone command is two
// bytes whatever its second one is.
int commandCount(const QByteArray& bytes) {
    int count = 0;
    for (qsizetype at = 0; at < bytes.size(); ++count) {
        switch (bytes.at(at)) {
        case 'V':
        case 'O':
            at += 5;
            break;
        default:
            at += 2;
            break;
        }
    }
    return count;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    DeviceEnd device;
    const QTemporaryDir home;
    SystemClock clock;
    SilentDialogs dialogs;
    NoKeys keys;
    OnePort ports(device.path());
    Platform platform{dialogs, clock, keys, ports, [] { return std::make_unique<QtSerialPort>(); }};
    PanelSession session(platform);
    ApplicationStart start(session, home.path());
    ControlPanel panel(session);
    if (!start.open())
        fail("the settings file did not open");
    panel.start();
    device.takeWhenQuiet();

    // Each recall against its own commands' waits: the first one there sends the audio choices
    // the matrix brings back and then the scene's; later ones find the scene's stored already.
    struct Recall {
        double took;
        int commands;
        double ratio() const { return took / (kCommandWait * commands); }
    };
    std::vector<Recall> there;
    std::vector<Recall> back;
    double idleRecall = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const bool toEverything : {true, false}) {
            const SceneState target = toEverything ? everythingChanged() : firstStart();
            const auto called = BenchClock::now();
            panel.scenes().recallState(target);
            const DeviceEnd::Received received = device.takeWhenQuiet();
            (toEverything ? there : back)
                .push_back(
                    {Seconds(received.lastAt - called).count(), commandCount(received.bytes)});
        }
        // The scene the panel is in: nothing to send, nothing to wait for.
        const auto called = BenchClock::now();
        panel.scenes().recallState(firstStart());
        idleRecall = std::max(idleRecall, Seconds(BenchClock::now() - called).count());
    }

    std::printf("%d rounds; load average before the run: see the table above\n\n", rounds);
    std::printf("| %-22s | %-9s | %-8s | %-22s | %-16s | %-3s |\n", "recall", "commands", "median",
                "ratio to 0.01 s each", "bound", "met");
    std::printf("|------------------------|-----------|----------|------------------------|-------"
                "-----------|-----|\n");
    for (const auto& [what, recalls] :
         {std::pair<const char*, const std::vector<Recall>*>{"everything changed", &there},
          std::pair<const char*, const std::vector<Recall>*>{"everything back", &back}}) {
        std::vector<double> took;
        std::vector<double> ratios;
        int fewest = 1000;
        int most = 0;
        for (const Recall& each : *recalls) {
            took.push_back(each.took);
            ratios.push_back(each.ratio());
            fewest = std::min(fewest, each.commands);
            most = std::max(most, each.commands);
        }
        const double medianRatio = median(ratios);
        const double worstRatio = *std::max_element(ratios.begin(), ratios.end());
        // The scaler changes in both, so the bound allows its push; the recall chooses the row
        // without holding the button, and is held to the commands' waits alone here.
        std::printf("| %-22s | %2d to %-3d | %6.3f s | median %.3f, worst %.3f | <= 1.05 (+push) | "
                    "%-3s |\n",
                    what, fewest, most, median(took), medianRatio, worstRatio,
                    medianRatio <= 1.05 ? "yes" : "no");
    }
    std::printf("\nRecall of the scene the panel is in: nothing sent, at most %.3f ms.\n",
                idleRecall * 1e3);
    return 0;
}
