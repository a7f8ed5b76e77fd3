/*
 * Runs each built program with --help or --version in an environment without display variables,
 * and checks that it exits with code 0, that its output begins with the expected text and that it
 * contains an expected piece. run() starts the binary from TAVREL_BIN_DIR and waits up to 30
 * seconds; a program that hangs or crashes yields exit code -1, which fails the test.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

// --help and --version answer and end at once, without a screen: a packager's or an operator's
// first look at a program, on a machine where no desktop runs.
namespace {

// exitCode stays -1 after a time-out or an abnormal exit, so a default Answer always fails the
// exit-code check.
struct Answer {
    int exitCode = -1;
    QString output;
};

Answer run(const QString& program, const QString& option) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these three variables removed, a program that needs a screen has none to find, so it
    // fails here instead of opening a window.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAVREL_BIN_DIR "/") + program, {option});
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits again after the kill, so the process has ended before the QProcess goes out of
        // scope.
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

TEST(CommandLineTest, HelpAndVersionPrintAndEndWithoutAScreen) {
    struct Case {
        const char* program;
        const char* option;
        const char* starts;
        const char* mentions;
    };
    const Case cases[] = {
        {"tavrel", "--version", "tavrel 1.", "\n"},
        {"tavrel", "--help", "Usage: ", "Tavrel_Data.rsd"},
        {"kelvane-sim", "--version", "kelvane-sim 1.", "\n"},
        {"kelvane-sim", "--help", "Usage: ", "kelvane-ports"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.option);
        const Answer answer = run(QString::fromLatin1(c.program), QString::fromLatin1(c.option));
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_TRUE(answer.output.startsWith(QString::fromLatin1(c.starts)))
            << answer.output.toStdString();
        EXPECT_TRUE(answer.output.contains(QString::fromLatin1(c.mentions)))
            << answer.output.toStdString();
    }
}

} // namespace
