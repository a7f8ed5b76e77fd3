#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using BenchClock = std::chrono::steady_clock;

// The device's end of the serial line: a pseudo-terminal published where the panel looks for
// ports, with the moment each byte arrived.
class DeviceLine {
public:
    struct Byte {
        BenchClock::time_point at;
        char value;
    };

    DeviceLine() = default;
    DeviceLine(const DeviceLine&) = delete;
    DeviceLine& operator=(const DeviceLine&) = delete;
    ~DeviceLine();

    // Opens the terminal and links it as `linkPath`; false with errorString() when it cannot.
    bool open(const QString& linkPath);
    QString errorString() const { return mError; }

    size_t count() const;
    std::vector<Byte> bytes() const;
    // Waits until at least `count` bytes have arrived; false when `timeout` passes first.
    bool waitForCount(size_t count, std::chrono::milliseconds timeout) const;
    // Waits until no byte has arrived for `quiet`, or `timeout` has passed.
    void waitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const;

private:
    void read();

    int mMaster = -1;
    int mSlave = -1;
    int mStopPipe[2] = {-1, -1};
    QString mError;
    std::thread mReader;
    mutable std::mutex mMutex;
    mutable std::condition_variable mArrived;
    std::vector<Byte> mBytes;
};
