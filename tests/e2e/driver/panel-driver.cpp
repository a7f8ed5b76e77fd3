#include "PanelDriver.h"

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

// panel-driver DATA_FOLDER [--unprivileged]
//
// --unprivileged: when started as root, runs as nobody, so that file permissions hold for it as
// they do for an operator (root writes to a read-only file regardless).
int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: panel-driver DATA_FOLDER [--unprivileged]\n");
        return 2;
    }
    if (argc > 2 && std::string(argv[2]) == "--unprivileged" && geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            std::fprintf(stderr, "panel-driver: could not become nobody\n");
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    PanelDriver driver(QString::fromLocal8Bit(argv[1]));
    if (!driver.start())
        return 1;
    std::string request;
    while (std::getline(std::cin, request) && request != "quit")
        driver.handle(QString::fromStdString(request));
    return 0;
}
