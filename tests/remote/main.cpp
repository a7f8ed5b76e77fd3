#include <QCoreApplication>
#include <gtest/gtest.h>

// The remote panel's server runs on the event loop of an application object, which draws
// nothing.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
