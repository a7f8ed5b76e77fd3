#pragma once

#include "KelvaneDecoder.h"
#include "KelvaneDevice.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <optional>

class PseudoTerminal;
class QFile;
class SignalPipe;

// The live device: reads what the panel writes to the pseudo-terminal, prints what each
// command means, and answers the operator's requests for the state table.
//
// Everything arrives through the event loop: the terminal, standard input, and signals (as
// bytes on a pipe). SIGINT, SIGTERM and SIGHUP end it cleanly; SIGUSR1 prints the state.
class Simulator : public QObject {
    Q_OBJECT
public:
    // `record`, if given, is open for appending and receives every byte from the panel.
    Simulator(PseudoTerminal& terminal, SignalPipe& signalPipe, QFile* record);

    void printState() const;

private:
    void readLine();
    void readSignals();
    void readOperatorInput();
    void completeQuietRouting();
    void stop();
    void receive(const QByteArray& bytes);
    void show(const QList<KelvaneCommand>& commands);

    PseudoTerminal& mTerminal;
    SignalPipe& mSignalPipe;
    QFile* mRecord;
    KelvaneDecoder mDecoder;
    KelvaneDevice mDevice;
    QSocketNotifier mLineNotifier;
    QSocketNotifier mSignalNotifier;
    std::optional<QSocketNotifier> mInputNotifier;
    QByteArray mInput;
    // The line has no terminator: a short V or O counts as complete once the line is quiet.
    QTimer mQuietTimer;
    QTimer mReleaseTimer;
    bool mStopping = false;
};
