// Shows one of the panel's windows under a chosen palette and system type size and saves what
// the screen shows of it to a PNG file. tools/screenshots.sh runs it on a virtual X screen to
// make the pictures in docs/.

#include "DarkPalette.h"
#include "device/ApplicationStart.h"
#include "device/PanelSession.h"
#include "gui/AboutWindow.h"
#include "gui/ControlPanelWindow.h"
#include "gui/ManageScenesWindow.h"
#include "gui/Pictures.h"
#include "gui/RemotePanelWindow.h"
#include "gui/SerialTextWindow.h"
#include "gui/StatusLineView.h"
#include "model/ControlPanel.h"
#include "model/ScenePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "platform/widgets/SystemPlatform.h"
#include "remote/RemotePanelService.h"
#include "settings/SceneStore.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {
// A venue's scenes, the middle one damaged by a value no scene can hold, as a hand-edited file
// may have it.
bool fillScenes(PanelSession& session, const QString& settingsFile) {
    SceneState lecture;
    lecture.routing = {QStringLiteral("1"), QStringLiteral("1"),  QStringLiteral("1"),
                       QStringLiteral("1"), QStringLiteral("A1"), false};
    lecture.microphone = true;
    lecture.audio = {false, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                     QStringLiteral("1")};
    SceneState film = lecture;
    film.routing = {QStringLiteral("3"), QStringLiteral("3"),  QStringLiteral("3"),
                    QStringLiteral("5"), QStringLiteral("A2"), true};
    film.microphone = false;
    SceneStore store = session.settings->scenes();
    for (const auto& [name, state] : {std::pair{QStringLiteral("Morning Lecture"), lecture},
                                      std::pair{QStringLiteral("Choir & Organ"), lecture},
                                      std::pair{QStringLiteral("Film Night"), film}}) {
        if (store.add(name, state))
            return false;
    }
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("panel-shots"));
        db.setDatabaseName(settingsFile);
        QSqlQuery damage(db);
        if (!db.open() || !damage.exec(QStringLiteral(
                              "UPDATE Scenes SET Monitor = '9' WHERE Name = 'Choir & Organ'")))
            return false;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("panel-shots"));
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves a picture of one window of the panel."));
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
    const QCommandLineOption points(QStringLiteral("points"),
                                    QStringLiteral("System type size in points."),
                                    QStringLiteral("points"));
    parser.addOptions({dark, points});
    parser.addPositionalArgument(QStringLiteral("window"),
                                 QStringLiteral("panel, about, rs232, scenes or remote"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("PNG file to write"));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    const QStringList windows{QStringLiteral("panel"), QStringLiteral("about"),
                              QStringLiteral("rs232"), QStringLiteral("scenes"),
                              QStringLiteral("remote")};
    if (args.size() != 2 || !windows.contains(args.at(0)))
        parser.showHelp(2);

    if (parser.isSet(dark))
        QApplication::setPalette(darkPalette());
    if (parser.isSet(points)) {
        QFont font = QApplication::font();
        font.setPointSize(parser.value(points).toInt());
        QApplication::setFont(font);
    }

    SystemPlatform machine;
    // A settings folder of its own: the picture shows the panel as it is built.
    const QTemporaryDir data;
    PanelSession session(machine.platform);
    ApplicationStart start(session, data.path());
    Pictures pictures;
    ControlPanel model(session);
    ControlPanelWindow panel(model, pictures);
    AboutWindow about(pictures);
    SerialTextWindow serial(model);
    ManageScenesWindow scenes(model.scenes(), machine.platform.dialogs);
    if (args.at(0) == windows.at(3)) {
        if (!start.open())
            return 1;
        if (!fillScenes(session, data.filePath(QStringLiteral("Quillmere/Tavrel/Tavrel_Data.rsd"))))
            return 1;
        model.scenes().reload();
        // The damaged scene chosen, so that the window shows why it is damaged.
        scenes.findChild<QListWidget*>()->setCurrentRow(1);
    }
    std::unique_ptr<RemotePanelService> service;
    std::unique_ptr<RemotePanelWindow> remote;
    if (args.at(0) == windows.at(4)) {
        if (!start.open())
            return 1;
        service = std::make_unique<RemotePanelService>(*session.settings, *session.settingsMessages,
                                                       machine.platform.clock);
        // Switched on, so that the window shows the addresses with their codes.
        service->setEnabled(true);
        remote = std::make_unique<RemotePanelWindow>(*service, machine.platform.dialogs);
    }

    QWidget* shown = args.at(0) == windows.at(0)   ? static_cast<QWidget*>(&panel)
                     : args.at(0) == windows.at(1) ? static_cast<QWidget*>(&about)
                     : args.at(0) == windows.at(2) ? static_cast<QWidget*>(&serial)
                     : args.at(0) == windows.at(3) ? static_cast<QWidget*>(&scenes)
                                                   : static_cast<QWidget*>(remote.get());
    // Nothing is sent to a device here; the line says what it says once a device answered.
    model.status().ready().setVisible(true);
    shown->move(0, 0);
    shown->show();
    // Once the window system has drawn the window, the screen holds what an operator would see.
    QTimer::singleShot(1000, &app, [&] {
        const QRect frame = shown->frameGeometry();
        const QPixmap shot =
            shown->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        app.exit(shot.save(args.at(1)) ? 0 : 1);
    });
    return app.exec();
}
