/*
 * Installs a handler for each given signal that writes the signal number as one byte into a
 * non-blocking pipe; the event loop watches readFd and drains the bytes with takeSignals. The
 * handler reaches the pipe only through gWriteFd, which the constructor sets and the destructor
 * resets.
 */
#include "SignalPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
volatile sig_atomic_t gWriteFd = -1;

void onSignal(int signalNumber) {
    // write may change errno, and the interrupted code could be reading it.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe only means the loop has plenty of signals still to read; dropping one is fine.
    if (::write(gWriteFd, &byte, 1) < 0) {
    }
    errno = savedErrno;
}
} // namespace

SignalPipe::SignalPipe(std::initializer_list<int> signalNumbers) {
    int fds[2];
    // On failure mFds stays {-1, -1}, so isValid is false and no handler is installed.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    mFds = {fds[0], fds[1]};
    gWriteFd = mFds[1];

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : signalNumbers) {
        struct sigaction previous {};
        if (::sigaction(signalNumber, &action, &previous) == 0)
            mPrevious.emplace_back(signalNumber, previous);
    }
}

SignalPipe::~SignalPipe() {
    // Handlers go back before the pipe closes, and only signals whose sigaction call succeeded are
    // listed here.
    for (const auto& [signalNumber, previous] : mPrevious)
        ::sigaction(signalNumber, &previous, nullptr);
    gWriteFd = -1;
    for (const int fd : mFds) {
        if (fd >= 0)
            ::close(fd);
    }
}

QList<int> SignalPipe::takeSignals() {
    QList<int> signalNumbers;
    unsigned char bytes[64];
    ssize_t count;
    while ((count = ::read(mFds[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            signalNumbers.append(bytes[i]);
    }
    return signalNumbers;
}
