// A host without a QApplication: the plug-in makes its own when DBSync asks for a window handle and
// takes it away again when it is unloaded. Loading it once more in the same process is not tried: Qt
// cannot build item views (the search dialogs' grids) under a second QApplication of one process.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>
#include <string>

#include "host/app/StockPlugin.h"
#include "tests/support/TestDatabase.h"

namespace {

TEST(NoHostApplication, ThePlugInBringsItsOwnQApplicationAndTakesItAlongAtUnload) {
    testsupport::TestDatabase db;
    auto session = db.connect();
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    {
        host::StockPlugin plugin(KIRVO_STOCKPLUGIN);
        // Loading creates no window system object: the host may still create its own.
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
        plugin.dbSync(session->handle());
        EXPECT_NE(QCoreApplication::instance(), nullptr);
        // The plug-in's own QApplication never ends the process's event loop by itself.
        EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
        plugin.libExit();
    }
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
