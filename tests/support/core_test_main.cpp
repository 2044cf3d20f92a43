#include <QCoreApplication>
#include <gtest/gtest.h>

// The core suites create no widget: an event loop for the links and the simulator is all they need,
// and they stay clear of the display, fonts and their libraries.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
