/*
 * Parses the command line and then either replays a recording or runs the live simulator. Replay
 * decodes the whole file in one feed, finishes the decoder and prints the state table, all without
 * an event loop. The live path sets things up in order: SIGPIPE ignored, the signal pipe, the
 * optional record file, the pseudo-terminal with its link, and finally the Simulator, whose stop
 * exits the loop.
 */
#include "Console.h"
#include "KelvaneDecoder.h"
#include "KelvaneDevice.h"
#include "PseudoTerminal.h"
#include "SignalPipe.h"
#include "Simulator.h"
#include "platform/SimulatorPortFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <csignal>

namespace {
// Plays a recording through the device instead of listening to a panel.
int replay(const QString& path) {
    QFile recording(path);
    if (!recording.open(QIODevice::ReadOnly)) {
        Console::error(
            QStringLiteral("kelvane-sim: cannot read %1: %2").arg(path, recording.errorString()));
        return 1;
    }
    KelvaneDecoder decoder;
    KelvaneDevice device;
    // The whole recording goes in as one chunk, so the live path's quiet timeout plays no part;
    // finish is applied afterwards, as Simulator::stop does at the end of a session.
    Console::print(device.applyAll(decoder.feed(recording.readAll())));
    Console::print(device.applyAll(decoder.finish()));
    Console::print(device.stateTable());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvane-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVANE_SIM_VERSION));

    // Computed before parsing so that the help text and the --name description show the real
    // folder.
    const QString portFolder = SimulatorPortFolder::path();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Plays the Kelvane switching device at the far end of the panel's serial line.\n"
            "Publishes a pseudo-terminal as a port the panel lists, prints what every command "
            "means, and prints the device state on a line \"s\" or \"state\", on SIGUSR1 and "
            "at the end (Ctrl-C or SIGTERM).\n\n"
            "The port is a link in kelvane-ports in $XDG_RUNTIME_DIR or, when that is unset or "
            "not the user's own folder, in kelvane-ports-<uid> in $TMPDIR (/tmp when unset); "
            "here that is %1. The folder is made with mode 0700 when missing; one that belongs "
            "to another user or that others can write is refused. The link is removed at the "
            "end.\n\n"
            "Exit status: 0 after Ctrl-C, SIGTERM or SIGHUP, or after a replay; not 0 when it "
            "cannot start, with the reason on standard error.")
            .arg(portFolder));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption nameOption(
        QStringLiteral("name"),
        QStringLiteral("Name of the port in %1 (default kelvane).").arg(portFolder),
        QStringLiteral("NAME"), QStringLiteral("kelvane"));
    const QCommandLineOption recordOption(QStringLiteral("record"),
                                          QStringLiteral("Append every byte received to FILE."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption replayOption(
        QStringLiteral("replay"),
        QStringLiteral("Decode a recording instead of listening, print the state and exit."),
        QStringLiteral("FILE"));
    parser.addOptions({nameOption, recordOption, replayOption});
    parser.process(app);

    // Exit status 2 marks a usage error and 1 a failure to start.
    if (!parser.positionalArguments().isEmpty()) {
        Console::error(QStringLiteral("kelvane-sim: unexpected argument %1; see --help")
                           .arg(parser.positionalArguments().first()));
        return 2;
    }
    // Replay returns before any signal handling or terminal is set up, so it creates no link.
    if (parser.isSet(replayOption)) {
        if (parser.isSet(recordOption)) {
            Console::error(QStringLiteral("kelvane-sim: --record and --replay do not go together"));
            return 2;
        }
        return replay(parser.value(replayOption));
    }

    // A reader that goes away must not end the simulator before it has removed its link.
    std::signal(SIGPIPE, SIG_IGN);
    // Made before the terminal, so a signal that arrives once the link exists is already caught;
    // SIGUSR1 prints the state and the other three stop the run.
    SignalPipe signalPipe({SIGINT, SIGTERM, SIGHUP, SIGUSR1});
    if (!signalPipe.isValid()) {
        Console::error(QStringLiteral("kelvane-sim: cannot set up signal handling"));
        return 1;
    }

    // Opened unbuffered and for appending, so each chunk Simulator::receive writes goes after the
    // bytes of earlier sessions.
    QFile record;
    if (parser.isSet(recordOption)) {
        record.setFileName(parser.value(recordOption));
        if (!record.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            Console::error(QStringLiteral("kelvane-sim: cannot record to %1: %2")
                               .arg(record.fileName(), record.errorString()));
            return 1;
        }
    }

    PseudoTerminal terminal;
    if (!terminal.open(portFolder, parser.value(nameOption))) {
        Console::error(QStringLiteral("kelvane-sim: ") + terminal.errorString());
        return 1;
    }

    // A null record pointer tells the Simulator not to record.
    Simulator simulator(terminal, signalPipe, record.isOpen() ? &record : nullptr);
    Console::print(QStringLiteral("kelvane-sim: listening on %1 -> %2")
                       .arg(terminal.linkPath(), terminal.slavePath()));
    // Returns the status passed to QCoreApplication::exit, which is 0 from Simulator::stop.
    return app.exec();
}
