// The widget tests' main: the library's Application brings up a QApplication of its own (the tests play
// a host without one) and frees everything before the program ends.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/widgets/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time runs this too, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    widgets::Application::instance().createHandle();
    const int result = RUN_ALL_TESTS();
    widgets::Application::instance().shutdown();
    return result;
}
