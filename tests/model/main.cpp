#include <QCoreApplication>
#include <gtest/gtest.h>

// The model needs an application object for its timers and the settings file's driver, and
// nothing that draws.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
