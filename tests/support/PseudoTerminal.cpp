#include "PseudoTerminal.h"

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
    // Raw on the device side too, so that no byte is changed or eaten on its way.
    const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
        ::close(slave);
    }
}

PseudoTerminal::~PseudoTerminal() {
    hangUp();
}

QByteArray PseudoTerminal::readUntilQuiet(int quietMs) {
    QByteArray received;
    if (mMaster < 0)
        return received;
    pollfd pfd{mMaster, POLLIN, 0};
    while (poll(&pfd, 1, quietMs) > 0 && (pfd.revents & POLLIN)) {
        char buffer[256];
        const ssize_t n = ::read(mMaster, buffer, sizeof buffer);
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
