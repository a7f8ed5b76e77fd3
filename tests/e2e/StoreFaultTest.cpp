#include "DriverProcess.h"
#include "Printing.h"
#include "Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

// The settings file stops taking writes: every store shows the database's own message and is
// rolled back, the command goes to the device all the same, and the panel goes on, storing again
// once the file can be written.
namespace {

// How the panel ends a message about its settings file: with the file's name (the driver
// reports a line break as "\n").
QString aboutTheFile(const Sandbox& sandbox) {
    return QStringLiteral("\\n\\nSettings file: ") + sandbox.settingsFile();
}

const QString kDefaultRows = QStringLiteral("1,5,5,5,A1,0,0,0,0|0,1,4,4,4|1,1,1,1,0,0,0,0");

constexpr QFile::Permissions kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kReadOnlyFile = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

QString settingsFolder(const Sandbox& sandbox) {
    return QFileInfo(sandbox.settingsFile()).path();
}

void setWritable(const Sandbox& sandbox, bool writable) {
    QFile::setPermissions(settingsFolder(sandbox),
                          writable ? kReadOnlyFolder | QFile::WriteOwner : kReadOnlyFolder);
    QFile::setPermissions(sandbox.settingsFile(),
                          writable ? kReadOnlyFile | QFile::WriteOwner : kReadOnlyFile);
}

// Root writes to a read-only file regardless; the driver then runs as nobody, which needs a way
// into the sandbox.
void openToTheDriver(const Sandbox& sandbox) {
    const QFile::Permissions everyone =
        kReadOnlyFolder | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    for (QString folder = sandbox.dataFolder();
         folder.startsWith(QDir::tempPath()) && folder != QDir::tempPath();
         folder = QFileInfo(folder).path())
        QFile::setPermissions(folder, everyone);
}

struct Fault {
    const char* name;
    QStringList driverOptions;
    std::function<void(Sandbox&, DriverProcess&)> begin;
    std::function<void(Sandbox&, DriverProcess&)> end;
    QString message;
};

// Named in the test's output by what went wrong.
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

class StoreFaultTest : public testing::TestWithParam<Fault> {
protected:
    Sandbox sandbox;
};

TEST_P(StoreFaultTest, EachStoreShowsTheDatabasesMessageRollsBackAndTheCommandStillGoesOut) {
    const Fault& fault = GetParam();
    ASSERT_TRUE(sandbox.isValid());
    openToTheDriver(sandbox);
    DriverProcess panel(sandbox.dataFolder(), fault.driverOptions);
    ASSERT_EQ(panel.start(), kDefaultRows) << panel.errors().toStdString();

    fault.begin(sandbox, panel);
    panel.request("push ZoneAPC1VGA");
    EXPECT_EQ(panel.reportsUntil("pushed "),
              (QStringList{"message " + fault.message + aboutTheFile(sandbox),
                           "pushed ZoneAPC1VGA sent V1511 rows " + kDefaultRows}));
    panel.request("push ProjectorPC2VGA");
    EXPECT_EQ(panel.reportsUntil("pushed "),
              (QStringList{"message " + fault.message + aboutTheFile(sandbox),
                           "pushed ProjectorPC2VGA sent V1211 rows " + kDefaultRows}));

    fault.end(sandbox, panel);
    panel.request("push MonitorPC2VGA");
    EXPECT_EQ(panel.reportsUntil("pushed "),
              QStringList{"pushed MonitorPC2VGA sent V2211 rows "
                          "2,2,1,1,A1,0,0,0,0|0,1,4,4,4|1,1,1,1,0,0,0,0"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTest,
    testing::Values(Fault{"FullDisk",
                          {},
                          [](Sandbox&, DriverProcess& panel) {
                              panel.request("fill-disk");
                              ASSERT_EQ(panel.reportsUntil("disk "), QStringList{"disk full"});
                          },
                          [](Sandbox&, DriverProcess& panel) {
                              panel.request("free-disk");
                              ASSERT_EQ(panel.reportsUntil("disk "), QStringList{"disk freed"});
                          },
                          "disk I/O error"}),
    [](const testing::TestParamInfo<Fault>& testCase) { return std::string(testCase.param.name); });

// The panel holds its settings file open for writing from its start, so taking the permission
// away under it loses nothing: its stores still land. The next start can only read the file;
// from then on each store shows the database's message and is rolled back, and the commands
// still go out.
TEST(ReadOnlySettingsTest, StoresLandUntilTheNextStartWhichReportsEachStoreAndStillSends) {
    Sandbox sandbox;
    ASSERT_TRUE(sandbox.isValid());
    openToTheDriver(sandbox);
    const QString afterZoneA = QStringLiteral("1,5,1,1,A1,0,0,0,0|0,1,4,4,4|1,1,1,1,0,0,0,0");
    {
        DriverProcess panel(sandbox.dataFolder(), {"--unprivileged"});
        ASSERT_EQ(panel.start(), kDefaultRows) << panel.errors().toStdString();
        setWritable(sandbox, false);
        panel.request("push ZoneAPC1VGA");
        EXPECT_EQ(panel.reportsUntil("pushed "),
                  QStringList{"pushed ZoneAPC1VGA sent V1511 rows " + afterZoneA});
    }

    DriverProcess again(sandbox.dataFolder(), {"--unprivileged"});
    const std::optional<QString> restored = again.start();
    ASSERT_EQ(restored, afterZoneA) << again.errors().toStdString();
    again.request("push ProjectorPC2VGA");
    EXPECT_EQ(again.reportsUntil("pushed "),
              (QStringList{"message attempt to write a readonly database" + aboutTheFile(sandbox),
                           "pushed ProjectorPC2VGA sent V1211 rows " + afterZoneA}));
    setWritable(sandbox, true);
}

} // namespace
