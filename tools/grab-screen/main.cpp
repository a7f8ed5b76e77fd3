// Saves what an X display shows to a PNG file, optionally only its top-left WIDTHxHEIGHT.
// The run script uses it to show the panel when there is no screen to look at.

#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    const QRegularExpressionMatch size = sizePattern.match(args.value(2));
    if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && !size.hasMatch())) {
        QTextStream(stderr) << "usage: grab-screen FILE.png [WIDTHxHEIGHT]\n";
        return 2;
    }
    const int width = size.hasMatch() ? size.captured(1).toInt() : -1;
    const int height = size.hasMatch() ? size.captured(2).toInt() : -1;
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, width, height);
    if (shot.isNull() || !shot.save(args.at(1))) {
        QTextStream(stderr) << "grab-screen: could not save " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
