/*
 * Runs the live device on the event loop: bytes the panel writes to the pseudo-terminal are
 * optionally recorded, fed to the decoder, and the resulting commands are applied to the device,
 * whose result is printed. Signal bytes from the pipe and lines on standard input ask for the
 * state table or stop the run. A single-shot quiet timer calls completeRouting once no byte has
 * come for 50 ms while the decoder holds something, and a repeating one-second timer releases
 * exclusive use of the port. stop runs once: it drains the line, finishes the decoder, prints the
 * state, removes the link and exits the loop.
 */
#include "Simulator.h"

#include "Console.h"
#include "PseudoTerminal.h"
#include "SignalPipe.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::chrono::milliseconds kQuietTime{50};
// How long a port left exclusive by a dead panel stays unusable at most.
constexpr std::chrono::milliseconds kReleaseInterval{1000};
} // namespace

Simulator::Simulator(PseudoTerminal& terminal, SignalPipe& signalPipe, QFile* record)
    : mTerminal(terminal), mSignalPipe(signalPipe), mRecord(record),
      mLineNotifier(terminal.masterFd(), QSocketNotifier::Read),
      mSignalNotifier(signalPipe.readFd(), QSocketNotifier::Read) {
    connect(&mLineNotifier, &QSocketNotifier::activated, this, &Simulator::readLine);
    connect(&mSignalNotifier, &QSocketNotifier::activated, this, &Simulator::readSignals);

    // Run in the background, standard input is often closed or /dev/null; that is no reason
    // to stop listening to the panel.
    if (::fcntl(STDIN_FILENO, F_GETFD) != -1) {
        mInputNotifier.emplace(STDIN_FILENO, QSocketNotifier::Read);
        connect(&*mInputNotifier, &QSocketNotifier::activated, this, &Simulator::readOperatorInput);
    }

    mQuietTimer.setSingleShot(true);
    mQuietTimer.setInterval(kQuietTime);
    connect(&mQuietTimer, &QTimer::timeout, this, &Simulator::completeQuietRouting);

    mReleaseTimer.setInterval(kReleaseInterval);
    connect(&mReleaseTimer, &QTimer::timeout, this,
            [&terminal] { terminal.releaseExclusiveUse(); });
    mReleaseTimer.start();
}

void Simulator::printState() const {
    Console::print(mDevice.stateTable());
}

void Simulator::readLine() {
    char buffer[4096];
    // Keeps reading until read returns 0 or fails with anything but EINTR; EAGAIN means the line
    // is drained for now.
    for (;;) {
        const ssize_t count = ::read(mTerminal.masterFd(), buffer, sizeof buffer);
        if (count > 0) {
            receive(QByteArray(buffer, count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // While stopping, a failed read is neither reported nor disables the notifier.
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && !mStopping) {
            Console::error(QStringLiteral("kelvane-sim: reading the line failed: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
            mLineNotifier.setEnabled(false);
        }
        return;
    }
}

void Simulator::receive(const QByteArray& bytes) {
    if (mRecord) {
        mRecord->write(bytes);
        mRecord->flush();
    }
    show(mDecoder.feed(bytes));
    // Each chunk restarts the 50 ms wait while the decoder still holds an incomplete command, and
    // a chunk that leaves nothing pending cancels it.
    if (mDecoder.hasPending())
        mQuietTimer.start();
    else
        mQuietTimer.stop();
}

void Simulator::completeQuietRouting() {
    show(mDecoder.completeRouting());
}

void Simulator::show(const QList<KelvaneCommand>& commands) {
    if (!commands.isEmpty())
        Console::print(mDevice.applyAll(commands));
}

void Simulator::readSignals() {
    for (const int signalNumber : mSignalPipe.takeSignals()) {
        // Every other signal number stops the simulator.
        if (signalNumber == SIGUSR1)
            printState();
        else
            stop();
    }
}

void Simulator::readOperatorInput() {
    char buffer[1024];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (count <= 0) {
        mInputNotifier->setEnabled(false);
        return;
    }
    mInput.append(buffer, count);
    qsizetype end;
    // A partial line stays in mInput until its newline arrives; trimming lets "s\r" match, since
    // left(end) of "s\r\n" is "s\r".
    while ((end = mInput.indexOf('\n')) >= 0) {
        const QByteArray request = mInput.left(end).trimmed();
        mInput.remove(0, end + 1);
        if (request == "s" || request == "state")
            printState();
        else if (!request.isEmpty())
            Console::print(QStringLiteral("kelvane-sim: type s or state for the device state"));
    }
}

void Simulator::stop() {
    if (mStopping)
        return;
    mStopping = true;
    // Bytes the panel wrote just before the end still belong to the session.
    readLine();
    show(mDecoder.finish());
    printState();
    mTerminal.removeLink();
    QCoreApplication::exit(0);
}
