// Saves what an X display shows to a PNG file. The run script uses it to show the panel when
// there is no screen to look at.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: grab-screen FILE.png\n";
        return 2;
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    if (shot.isNull() || !shot.save(args.at(1))) {
        QTextStream(stderr) << "grab-screen: could not save " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
