/*
 * Opens a pseudo-terminal pair and keeps both ends: the master, from which the test reads what the
 * panel writes, and a raw-mode handle on the device side. When any constructor step fails, mMaster
 * stays at -1, and both read methods then return empty at once. hangUp closes only the master; the
 * destructor also closes the held device side.
 */
#include "PseudoTerminal.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        return;
    }
    mMaster = master;
    mDevicePath = QString::fromLocal8Bit(ptsname(master));
    // If this open fails, mHeldOpen stays negative and no raw mode is set, so isValid reports
    // false even though the master works.
    mHeldOpen = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    if (mHeldOpen >= 0) {
        // Raw on the device side too, so that no byte is changed or eaten on its way.
        termios tio{};
        tcgetattr(mHeldOpen, &tio);
        cfmakeraw(&tio);
        tcsetattr(mHeldOpen, TCSANOW, &tio);
    }
}

PseudoTerminal::~PseudoTerminal() {
    hangUp();
    if (mHeldOpen >= 0)
        ::close(mHeldOpen);
}

QByteArray PseudoTerminal::readUntilQuiet(int quietMs) {
    QByteArray received;
    if (mMaster < 0)
        return received;
    pollfd pfd{mMaster, POLLIN, 0};
    // Each poll waits up to quietMs, and a timeout or error ends the loop. With quietMs 100, the
    // call returns about 100 ms after the last byte arrived.
    while (poll(&pfd, 1, quietMs) > 0 && (pfd.revents & POLLIN)) {
        char buffer[256];
        const ssize_t n = ::read(mMaster, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    return received;
}

QByteArray PseudoTerminal::read(qsizetype count, int limitMs) {
    QByteArray received;
    if (mMaster < 0)
        return received;
    const QDeadlineTimer deadline(limitMs);
    while (received.size() < count && !deadline.hasExpired()) {
        pollfd pfd{mMaster, POLLIN, 0};
        // Polls in slices of at most 100 ms; a timeout just loops back to check the deadline and
        // the count again.
        if (poll(&pfd, 1, int(qMin<qint64>(deadline.remainingTime(), 100))) <= 0)
            continue;
        if (!(pfd.revents & POLLIN))
            break;
        char buffer[256];
        const ssize_t n =
            ::read(mMaster, buffer, size_t(qMin<qsizetype>(256, count - received.size())));
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    return received;
}

void PseudoTerminal::hangUp() {
    if (mMaster >= 0)
        ::close(mMaster);
    mMaster = -1;
}
