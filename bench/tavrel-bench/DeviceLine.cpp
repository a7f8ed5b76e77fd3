#include "DeviceLine.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

DeviceLine::~DeviceLine() {
    if (mReader.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(mStopPipe[1], &stop, 1);
        mReader.join();
    }
    for (int fd : {mMaster, mSlave, mStopPipe[0], mStopPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool DeviceLine::open(const QString& linkPath) {
    mMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (mMaster < 0 || ::grantpt(mMaster) != 0 || ::unlockpt(mMaster) != 0) {
        mError = QStringLiteral("cannot open a pseudo-terminal: ") +
                 QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const char* slaveName = ::ptsname(mMaster);
    // Holding the panel's end open as well keeps the terminal alive between the panel's own
    // opening and closing of it; otherwise reads at this end fail once the panel lets go.
    mSlave = slaveName ? ::open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    termios settings{};
    if (mSlave < 0 || ::tcgetattr(mSlave, &settings) != 0) {
        mError = QStringLiteral("cannot open the terminal's other end");
        return false;
    }
    ::cfmakeraw(&settings);
    ::tcsetattr(mSlave, TCSANOW, &settings);
    QFile::remove(linkPath);
    if (::symlink(slaveName, QFile::encodeName(linkPath).constData()) != 0) {
        mError = QStringLiteral("cannot link %1: %2")
                     .arg(linkPath, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::pipe2(mStopPipe, O_CLOEXEC) != 0) {
        mError = QStringLiteral("cannot make a pipe");
        return false;
    }
    mReader = std::thread([this] { read(); });
    return true;
}

// Stamps each byte the moment poll() reports it, on a thread of its own, so that the waits of
// the measuring thread cannot delay the stamps.
void DeviceLine::read() {
    pollfd fds[2] = {{mMaster, POLLIN, 0}, {mStopPipe[0], POLLIN, 0}};
    char buffer[256];
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        const auto at = BenchClock::now();
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(mMaster, buffer, sizeof buffer);
            if (n > 0) {
                const std::lock_guard lock(mMutex);
                for (ssize_t i = 0; i < n; ++i)
                    mBytes.push_back({at, buffer[i]});
                mArrived.notify_all();
            }
        } else if (fds[0].revents) {
            // A hang-up while no one holds the other end; ours always does, so wait a little.
            ::usleep(1000);
        }
    }
}

size_t DeviceLine::count() const {
    const std::lock_guard lock(mMutex);
    return mBytes.size();
}

std::vector<DeviceLine::Byte> DeviceLine::bytes() const {
    const std::lock_guard lock(mMutex);
    return mBytes;
}

bool DeviceLine::waitForCount(size_t wanted, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mMutex);
    return mArrived.wait_for(lock, timeout, [&] { return mBytes.size() >= wanted; });
}

void DeviceLine::waitForQuiet(std::chrono::milliseconds quiet,
                              std::chrono::milliseconds timeout) const {
    const auto end = BenchClock::now() + timeout;
    while (BenchClock::now() < end) {
        const auto now = BenchClock::now();
        {
            const std::lock_guard lock(mMutex);
            if (!mBytes.empty() && now - mBytes.back().at >= quiet)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
