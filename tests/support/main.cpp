#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widgets need an application object; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ScriptedDialogs::closeWindow = [](QDialog* window) { window->close(); };
    return RUN_ALL_TESTS();
}
