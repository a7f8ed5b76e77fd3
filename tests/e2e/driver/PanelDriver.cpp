#include "PanelDriver.h"

#include "Printing.h"
#include "StoredRows.h"
#include "gui/BevelButton.h"

#include <QSqlDatabase>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {
// The buttons a burst presses in turn: each one changes the Video row and nothing else, so
// that every store is one transaction and every committed state is one of the reported ones.
const char* const kBurstButtons[] = {"MonitorPC2VGA", "ProjectorPC1VGA", "MonitorAVIn",
                                     "ProjectorDark", "MonitorDark",     "ProjectorAVIn",
                                     "MonitorPC1VGA", "ProjectorPC2VGA"};
} // namespace

PanelDriver::PanelDriver(const QString& dataFolder) : mDataFolder(dataFolder) {
    // Nothing listens on this port: the start-up update check finds no server at once.
    mUpdates.serverAddress = QStringLiteral("http://127.0.0.1:1/Tavrel_II_files");
    mTest.dialogs.onMessage([](const QString& text) {
        report(QStringLiteral("message ") + QString(text).replace('\n', QStringLiteral("\\n")));
    });
}

PanelDriver::~PanelDriver() {
    mWindow.reset();
    mPanel.reset();
    mApplication.reset();
    mSession.reset();
}

bool PanelDriver::start() {
    mSession = std::make_unique<PanelSession>(mTest.platform);
    mApplication = std::make_unique<ApplicationStart>(*mSession, mDataFolder);
    mPanel = std::make_unique<ControlPanel>(*mSession);
    mWindow = std::make_unique<ControlPanelWindow>(*mPanel, mPictures, mUpdates);
    if (!mApplication->open())
        return false;
    mWindow->open();
    mReportedBytes = mTest.line.bytes.size();
    report(QStringLiteral("ready ") + storedRows());
    return true;
}

void PanelDriver::handle(const QString& request) {
    const QStringList words = request.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() == 2 && words[0] == QLatin1String("push"))
        push(words[1]);
    else if (words.size() == 2 && words[0] == QLatin1String("burst"))
        burst(words[1].toInt());
    else if (words.size() == 1 && words[0] == QLatin1String("fill-disk"))
        fillDisk(true);
    else if (words.size() == 1 && words[0] == QLatin1String("free-disk"))
        fillDisk(false);
    else
        report(QStringLiteral("error unknown request: ") + request);
}

void PanelDriver::push(const QString& name) {
    auto* button = mWindow->findChild<BevelButton*>(name);
    if (!button) {
        report(QStringLiteral("error no button ") + name);
        return;
    }
    button->push();
    const QByteArray sent = mTest.line.bytes.mid(mReportedBytes);
    mReportedBytes = mTest.line.bytes.size();
    report(QStringLiteral("pushed %1 sent %2 rows %3")
               .arg(name, QString::fromStdString(readable(sent)), storedRows()));
}

void PanelDriver::burst(int count) {
    for (int i = 0; i < count; ++i) {
        mWindow->findChild<BevelButton*>(QLatin1String(kBurstButtons[i % std::size(kBurstButtons)]))
            ->push();
        report(QStringLiteral("committed ") + storedRows());
    }
    mReportedBytes = mTest.line.bytes.size();
}

void PanelDriver::fillDisk(bool full) {
    // A store begins by writing its rollback journal, a file of its own, and that is where a
    // full disk stops it. With a file size limit of 0 no write of this process reaches a file:
    // the signal the system sends for that would end the process, where a full disk only fails
    // the write, so the signal is ignored and the write fails (EFBIG) as it would (ENOSPC).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = full ? 0 : limit.rlim_max;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        report(QStringLiteral("error the file size limit could not be set"));
    else
        report(full ? QStringLiteral("disk full") : QStringLiteral("disk freed"));
}

QString PanelDriver::storedRows() const {
    const QString connection = QStringLiteral("panel-driver-reader");
    QString rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(mSession->settingsFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open())
            rows = ::storedRows(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

void PanelDriver::report(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
