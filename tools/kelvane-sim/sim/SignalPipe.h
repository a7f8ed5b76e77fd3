#pragma once

#include <QList>
#include <array>
#include <csignal>
#include <initializer_list>
#include <vector>

// Turns signals into bytes on a pipe, so that the event loop handles them like any other input
// instead of doing work inside a signal handler. Only one may exist at a time.
class SignalPipe {
public:
    explicit SignalPipe(std::initializer_list<int> signalNumbers);
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    bool isValid() const { return mFds[0] >= 0; }
    int readFd() const { return mFds[0]; }
    // The signals delivered since the last call, in order.
    QList<int> takeSignals();

private:
    std::array<int, 2> mFds{-1, -1};
    std::vector<std::pair<int, struct sigaction>> mPrevious;
};
