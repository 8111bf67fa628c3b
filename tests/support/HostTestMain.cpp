// The main of the tests that play a host: it owns the QApplication, as the host does, before any plug-in
// code runs; the library's forms are freed before it goes.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/widgets/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time runs this too, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    widgets::Application::instance().shutdown();
    return result;
}
