#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// The built simulator, run as the operator runs it, with its port folder in a fresh
// temporary folder so that no test meets another's ports.
namespace {
constexpr int kWaitMs = 10000;

// `runtime` as the session's runtime folder (nothing: none at all) and `temporary` as the
// temporary-files folder, whatever the machine running the tests has.
QProcessEnvironment environmentWith(const std::optional<QString>& runtime,
                                    const QString& temporary) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    if (runtime)
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), *runtime);
    else
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
}

class SimulatorProcess {
public:
    SimulatorProcess(const QProcessEnvironment& environment, const QStringList& arguments) {
        mProcess.setProcessEnvironment(environment);
        mProcess.start(QStringLiteral(TAVREL_BIN_DIR "/kelvane-sim"), arguments);
    }
    // `folder` as both the runtime and the temporary-files folder: the port folder is
    // `folder`/kelvane-ports.
    SimulatorProcess(const QString& folder, const QStringList& arguments)
        : SimulatorProcess(environmentWith(folder, folder), arguments) {}

    QProcess& process() { return mProcess; }

    // Complete lines of standard output so far.
    QStringList lines() {
        mOutput += mProcess.readAllStandardOutput();
        QStringList result = QString::fromUtf8(mOutput).split(QLatin1Char('\n'));
        result.removeLast();
        return result;
    }

    // The first complete line that satisfies `wanted`, waiting for more output as long as
    // some keeps coming.
    std::optional<QString> waitForLine(const std::function<bool(const QString&)>& wanted) {
        for (;;) {
            for (const QString& line : lines()) {
                if (wanted(line))
                    return line;
            }
            if (!mProcess.waitForReadyRead(kWaitMs))
                return std::nullopt;
        }
    }

    bool waitForLine(const QString& line) {
        return waitForLine([&](const QString& candidate) { return candidate == line; }).has_value();
    }

    // The link and the terminal from the "listening" line.
    std::optional<std::pair<QString, QString>> waitUntilListening() {
        static const QRegularExpression listening(
            QStringLiteral("^kelvane-sim: listening on (.+) -> (/dev/pts/\\d+)$"));
        const auto line = waitForLine(
            [](const QString& candidate) { return listening.match(candidate).hasMatch(); });
        if (!line)
            return std::nullopt;
        const QRegularExpressionMatch match = listening.match(*line);
        return std::pair{match.captured(1), match.captured(2)};
    }

    void signal(int signalNumber) { ::kill(pid_t(mProcess.processId()), signalNumber); }

    // True if it ended by itself with exit code 0.
    bool finishedCleanly() {
        return mProcess.waitForFinished(kWaitMs) && mProcess.exitStatus() == QProcess::NormalExit &&
               mProcess.exitCode() == 0;
    }

private:
    QProcess mProcess;
    QByteArray mOutput;
};

// Writes as the panel does: open the port, write the commands one by one, close it.
bool writeToPort(const QString& port, const QList<QByteArray>& commands) {
    const int fd = ::open(QFile::encodeName(port).constData(), O_WRONLY | O_NOCTTY);
    if (fd < 0)
        return false;
    bool written = true;
    for (const QByteArray& command : commands)
        written =
            written && ::write(fd, command.constData(), size_t(command.size())) == command.size();
    ::close(fd);
    return written;
}

std::optional<QString> linkTarget(const QString& path) {
    if (!QFileInfo(path).isSymLink())
        return std::nullopt;
    return QFileInfo(path).symLinkTarget();
}

// The permission bits of `path`, as ls shows them in octal.
mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Starts a simulator whose port folder `folder` is there already and expects it to refuse it:
// it ends at once, says why, and puts nothing in the folder.
void expectRefused(const QString& runtime, const QString& folder, const QString& why) {
    const mode_t mode = modeOf(folder);
    SimulatorProcess simulator(runtime, {});
    ASSERT_TRUE(simulator.process().waitForFinished(kWaitMs));
    EXPECT_EQ(simulator.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(simulator.process().exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(simulator.process().readAllStandardError()),
              QStringLiteral("kelvane-sim: the port folder %1 %2; not publishing a port there\n")
                  .arg(folder, why));
    EXPECT_EQ(simulator.lines(), QStringList{});
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{});
    EXPECT_EQ(modeOf(folder), mode);
}

// The state table of a device that has been told only display routing and port zones.
QStringList table(const QStringList& displays, const QString& zones, int commands,
                  int unknownBytes) {
    return {
        "Kelvane device state",
        "  Monitor      " + displays[0],
        "  Projector    " + displays[1],
        "  Zone A video " + displays[2],
        "  Zone B video " + displays[3],
        "  A/V source   unknown",
        "  AMP audio    unknown",
        "  PC audio     unknown",
        "  Zone A audio unknown",
        "  Zone B audio unknown",
        "  Microphone   unknown",
        "  Resolution   unknown",
        "  Port zones   " + zones,
        "  IR learned   -",
        QStringLiteral("  Commands     %1 (0 malformed)").arg(commands),
        QStringLiteral("  Unknown      %1 bytes").arg(unknownBytes),
    };
}

const QStringList kNothingShown{"unknown", "unknown", "unknown", "unknown"};
const QStringList kMonitorOnly{"PC1 VGA", "dark", "dark", "dark"};
const QString kZones = "A: P1 P2 P3 P4   B: P5 P6 P7 P8   (mask 240)";
} // namespace

TEST(KelvaneSimulatorTest, LiveSessionDecodesThePanelAndCleansUp) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    SimulatorProcess simulator(temp.path(), {"--name", "zone-test"});
    const auto listening = simulator.waitUntilListening();
    ASSERT_TRUE(listening);
    const auto& [link, terminal] = *listening;
    EXPECT_EQ(link, QDir(temp.path()).filePath("kelvane-ports/zone-test"));
    EXPECT_EQ(linkTarget(link), terminal);

    // Asked on standard input, then standard input ends: the simulator must keep listening.
    simulator.process().write("state\n");
    ASSERT_TRUE(simulator.waitForLine("  Unknown      0 bytes"));
    simulator.process().closeWriteChannel();

    ASSERT_TRUE(writeToPort(link, {"V1555", "P\xF0"}));
    ASSERT_TRUE(
        simulator.waitForLine("P\\xF0  port zones: A: P1 P2 P3 P4   B: P5 P6 P7 P8   (mask 240)"));
    simulator.signal(SIGUSR1);
    ASSERT_TRUE(simulator.waitForLine("  Commands     2 (0 malformed)"));

    // A short V has no end byte; the quiet line after it ends it.
    ASSERT_TRUE(writeToPort(link, {"V15"}));
    ASSERT_TRUE(simulator.waitForLine(
        "V15    video: monitor PC1 VGA, projector dark; Zone A, Zone B unchanged"));

    simulator.signal(SIGTERM);
    ASSERT_TRUE(simulator.finishedCleanly());

    QStringList expected{"kelvane-sim: listening on " + link + " -> " + terminal};
    expected += table(kNothingShown, "unknown", 0, 0);
    expected += "V1555  video: monitor PC1 VGA, projector dark, Zone A dark, Zone B dark";
    expected += "P\\xF0  port zones: " + kZones;
    expected += table(kMonitorOnly, kZones, 2, 0);
    expected += "V15    video: monitor PC1 VGA, projector dark; Zone A, Zone B unchanged";
    expected += table(kMonitorOnly, kZones, 3, 0);
    EXPECT_EQ(simulator.lines(), expected);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(KelvaneSimulatorTest, RecordAppendsEveryByteAsReceived) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString recording = temp.filePath("session.rec");
    {
        QFile earlier(recording);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier session|");
    }
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte += char(value);

    SimulatorProcess simulator(temp.path(), {"--record", recording});
    const auto listening = simulator.waitUntilListening();
    ASSERT_TRUE(listening);
    ASSERT_TRUE(writeToPort(listening->first, {everyByte, "M1"}));
    // Once the last command is decoded, every byte before it has been read.
    ASSERT_TRUE(simulator.waitForLine("M1     microphone on"));
    simulator.signal(SIGINT);
    ASSERT_TRUE(simulator.finishedCleanly());

    QFile recorded(recording);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(recorded.readAll(), "earlier session|" + everyByte + "M1");
    EXPECT_FALSE(QFileInfo(listening->first).isSymLink());
}

TEST(KelvaneSimulatorTest, RefusesALiveSimulatorsNameAndReplacesAStaleLink) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir ports(QDir(temp.path()).filePath("kelvane-ports"));

    SimulatorProcess first(temp.path(), {});
    const auto firstListening = first.waitUntilListening();
    ASSERT_TRUE(firstListening);
    const auto& [link, terminal] = *firstListening;
    EXPECT_EQ(link, ports.filePath("kelvane"));

    SimulatorProcess second(temp.path(), {"--name", "kelvane"});
    ASSERT_TRUE(second.process().waitForFinished(kWaitMs));
    EXPECT_EQ(second.process().exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(second.process().readAllStandardError()),
              QStringLiteral("kelvane-sim: %1 is in use by another simulator (process %2, %3); "
                             "stop it or choose another --name\n")
                  .arg(link)
                  .arg(first.process().processId())
                  .arg(terminal));
    EXPECT_EQ(linkTarget(link), terminal);

    // Left by a simulator that was killed: its terminal is gone.
    ASSERT_TRUE(QFile::link(temp.filePath("gone-terminal"), ports.filePath("stale")));
    SimulatorProcess third(temp.path(), {"--name", "stale"});
    const auto thirdListening = third.waitUntilListening();
    ASSERT_TRUE(thirdListening);
    EXPECT_EQ(thirdListening->first, ports.filePath("stale"));
    EXPECT_EQ(linkTarget(ports.filePath("stale")), thirdListening->second);

    first.signal(SIGTERM);
    third.signal(SIGTERM);
    EXPECT_TRUE(first.finishedCleanly());
    EXPECT_TRUE(third.finishedCleanly());
    EXPECT_EQ(ports.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{});
}

TEST(KelvaneSimulatorTest, ReplayDecodesARecordingAndPrintsTheState) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString recording = temp.filePath("session.rec");
    {
        QFile file(recording);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("P\xF0Z"
                   "V15");
    }
    SimulatorProcess replay(temp.path(), {"--replay", recording});
    ASSERT_TRUE(replay.finishedCleanly());

    QStringList expected{
        "P\\xF0  port zones: " + kZones,
        "Z      unknown byte",
        "V15    video: monitor PC1 VGA, projector dark; Zone A, Zone B unchanged",
    };
    expected += table({"PC1 VGA", "dark", "unknown", "unknown"}, kZones, 2, 1);
    EXPECT_EQ(replay.lines(), expected);
    EXPECT_FALSE(QFileInfo::exists(QDir(temp.path()).filePath("kelvane-ports")));
}

// The folder is made private to the user where it is missing, in the session's runtime folder
// when there is one and in the temporary-files folder otherwise.
TEST(KelvaneSimulatorTest, PublishesInAFolderOnlyItsUserCanWrite) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(
        QDir(root.path()).mkdir("run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir(root.path()).mkdir("tmp"));
    const QString uid = QString::number(::geteuid());
    const struct {
        const char* what;
        std::optional<QString> runtime;
        QString folder;
    } cases[] = {
        {"a runtime folder", root.filePath("run"), root.filePath("run/kelvane-ports")},
        {"no runtime folder", std::nullopt, root.filePath("tmp/kelvane-ports-" + uid)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatorProcess simulator(environmentWith(c.runtime, root.filePath("tmp")), {});
        const auto listening = simulator.waitUntilListening();
        ASSERT_TRUE(listening);
        EXPECT_EQ(listening->first, QDir(c.folder).filePath("kelvane"));
        EXPECT_EQ(linkTarget(listening->first), listening->second);
        EXPECT_EQ(modeOf(c.folder), mode_t(0700));

        simulator.signal(SIGTERM);
        EXPECT_TRUE(simulator.finishedCleanly());
        EXPECT_FALSE(QFileInfo(listening->first).isSymLink());
    }
}

// A port published where others can write could be swapped for theirs under the panel.
TEST(KelvaneSimulatorTest, RefusesAPortFolderOthersCanWrite) {
    const struct {
        const char* what;
        QFile::Permissions permissions;
    } cases[] = {
        {"the group may write (0770)", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup},
        {"everyone may write (0777)", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString folder = root.filePath("kelvane-ports");
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, c.permissions));

        expectRefused(root.path(), folder, "can be written by other users");
    }
}

TEST(KelvaneSimulatorTest, RefusesAnotherUsersPortFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath("kelvane-ports");
    ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);

    expectRefused(root.path(), folder, "belongs to another user");
}
