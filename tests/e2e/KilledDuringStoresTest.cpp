#include "DriverProcess.h"
#include "Printing.h"
#include "Sandbox.h"
#include "StoredRows.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <random>

// The process dies (SIGKILL, as at a power cut) at random moments in a burst of stored changes.
// Every time, the settings file is intact and holds a state that was committed: the one last
// reported, or the next one when the kill came between its commit and its report.
namespace {

constexpr int kBurst = 200;
constexpr int kKills = 20;

// What SQLite says of the file, and its rows as the driver reports them, through a connection
// of the test's own (which, opening it, rolls back a transaction the kill left half done).
struct FileCheck {
    QString integrity;
    QString rows;
};

FileCheck check(const QString& file) {
    FileCheck result;
    const QString connection = QStringLiteral("killed-during-stores");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery integrity(db);
            if (integrity.exec(QStringLiteral("PRAGMA integrity_check")) && integrity.next())
                result.integrity = integrity.value(0).toString();
            result.rows = storedRows(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// The rows of the ready report and of each committed report, in order.
QStringList statesOf(const QString& ready, const QStringList& reports) {
    QStringList states{ready};
    for (const QString& report : reports) {
        if (report.startsWith(QStringLiteral("committed ")))
            states << report.mid(10);
    }
    return states;
}

TEST(KilledDuringStoresTest, EveryKillLeavesAnIntactFileHoldingACommittedState) {
    Sandbox sandbox;
    ASSERT_TRUE(sandbox.isValid());

    // The whole burst once, undisturbed: the state after each of its stores.
    QStringList burstStates;
    {
        const QString folder = QDir(sandbox.home()).filePath(QStringLiteral("reference"));
        DriverProcess panel(folder);
        const auto ready = panel.start();
        ASSERT_TRUE(ready.has_value()) << panel.errors().toStdString();
        panel.request(QStringLiteral("burst %1").arg(kBurst));
        ASSERT_TRUE(panel.waitForReports(QStringLiteral("committed "), kBurst));
        burstStates = statesOf(*ready, panel.kill());
        ASSERT_EQ(burstStates.size(), kBurst + 1);
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfter(0, kBurst - 1);
    for (int run = 0; run < kKills; ++run) {
        const int reportsBeforeKill = killAfter(random);
        SCOPED_TRACE(testing::Message()
                     << "run " << run << ", killed after report " << reportsBeforeKill);
        // A file of its own each time, so that every run meets the same sequence of states.
        const QString folder = QDir(sandbox.home()).filePath(QStringLiteral("run-%1").arg(run));
        DriverProcess panel(folder);
        const auto ready = panel.start();
        ASSERT_EQ(ready, burstStates.first()) << panel.errors().toStdString();
        panel.request(QStringLiteral("burst %1").arg(kBurst));
        // The driver goes on while the test reads this; the kill lands wherever it is by then.
        ASSERT_TRUE(panel.waitForReports(QStringLiteral("committed "), reportsBeforeKill));
        const QStringList reported = statesOf(*ready, panel.kill());
        ASSERT_EQ(reported, burstStates.mid(0, reported.size()));

        const FileCheck file = check(QDir(folder).filePath("Quillmere/Tavrel/Tavrel_Data.rsd"));
        EXPECT_EQ(file.integrity, "ok");
        const QStringList committed = burstStates.mid(reported.size() - 1, 2);
        EXPECT_TRUE(committed.contains(file.rows))
            << file.rows.toStdString() << " is none of " << committed.join(" or ").toStdString();
    }
}

} // namespace
