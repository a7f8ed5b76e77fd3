#include <QApplication>
#include <QMainWindow>

// The least a Qt program must do to put a window of the panel's size on the screen: what the
// panel's start-up time and memory are measured against.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1001, 721);
    window.show();
    return app.exec();
}
