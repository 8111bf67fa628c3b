// The real stockplugin.so loaded with dlopen, as the host loads it: its exported symbols, its life from
// load to unload and load again, two copies in one process, and its errors reaching the host.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "host/app/PluginError.h"
#include "host/app/PluginLibrary.h"
#include "host/app/SessionParameters.h"
#include "host/app/StockPlugin.h"
#include "tests/support/ExportedSymbols.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/TestDatabase.h"

namespace {

const std::string pluginPath = KIRVO_STOCKPLUGIN;
const std::string shutDown = "stockplugin has been shut down by LibExit; load it again to use it";

std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const host::PluginError& e) {
        return e.what();
    }
    return "";
}

bool isLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

class ExportsTest : public ::testing::Test {
protected:
    void handOver(const host::SessionParameterList& parameters) { host::writeSessionParameters(*session, parameters); }

    testsupport::TestDatabase db;
    std::unique_ptr<sql::engine::Session> session = db.connect();
};

TEST(ExportedSymbols, OnlyTheThreeExportsAreVisible) {
    EXPECT_EQ(testsupport::exportedSymbols(pluginPath),
              (std::set<std::string>{"DBSync", "Ex_F_REstoqueGeral", "LibExit"}));
}

TEST_F(ExportsTest, DBSyncTakesTheHostsRowsAndRunsNoneOfTheSessionStatements) {
    testsupport::logSessionPreparation(db);
    auto host = db.connect();
    host->execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(7); END;");
    host::writeSessionParameters(*host, {{"LANGUAGE", "2"},
                                         {"DEFAULT COMPANY", "5"},
                                         {"SERVER NAME", db.path()},
                                         {"USER NAME", db.user()},
                                         {"PASSWORD", db.password()}});
    host->execute("INSERT INTO kirvo.kirvo_session (NAME, C_VALUE, N_VALUE) VALUES ('*bde*LANGUAGE', '3', 0)");
    const size_t callsBefore = testsupport::loggedCalls(db).size();

    host::StockPlugin plugin(pluginPath);
    plugin.dbSync(host->handle());

    EXPECT_EQ(testsupport::handOverRows(*host, "*BDE*%"), 0);
    EXPECT_EQ(testsupport::handOverRows(*host, "*bde*%"), 1);
    // Adopting the host's session ran neither the national-language settings nor the company; the role is
    // the one the host enabled.
    EXPECT_EQ(testsupport::loggedCalls(db).size(), callsBefore);
    EXPECT_EQ(testsupport::sessionState(*host, "ROLE"), core::Variant("KIRVO_USER"));
    EXPECT_TRUE(testsupport::sessionState(*host, "NLS_DATE_FORMAT").isNull());
    EXPECT_EQ(testsupport::currentCompany(*host), 7);
    plugin.libExit();
}

TEST_F(ExportsTest, DBSyncTwiceTakesTheRowsThatExistEachTime) {
    host::StockPlugin plugin(pluginPath);
    handOver({{"LANGUAGE", "2"}});
    plugin.dbSync(session->handle());
    handOver({{"LANGUAGE", "3"}, {"USER NAME", db.user()}});
    ASSERT_EQ(testsupport::handOverRows(*session, "*BDE*%"), 2);

    plugin.dbSync(session->handle());
    EXPECT_EQ(testsupport::handOverRows(*session, "*BDE*%"), 0);
    // And with no rows at all.
    EXPECT_NO_THROW(plugin.dbSync(session->handle()));
    plugin.libExit();
}

TEST_F(ExportsTest, ErrorsReachTheHostAsStdExceptions) {
    host::StockPlugin plugin(pluginPath);
    KirvoHostHandle forged = *session->handle();
    forged.magic = 0;
    EXPECT_EQ(errorOf([&] { plugin.dbSync(&forged); }), "Invalid database handle");
    EXPECT_EQ(errorOf([&] { plugin.dbSync(nullptr); }), "Invalid database handle");

    plugin.dbSync(session->handle());
    EXPECT_EQ(errorOf([&] { plugin.showEst03(false); }), "");  // shown modelessly, the call returns
    plugin.libExit();

    // Straight through the C function: the exception the host catches is a std::exception.
    host::PluginLibrary library(pluginPath);
    auto report = reinterpret_cast<host::StockPlugin::ReportFunction>(library.symbol("Ex_F_REstoqueGeral"));
    try {
        report(nullptr, 1);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), shutDown);
    }
}

TEST_F(ExportsTest, LoadSyncExitUnloadAndLoadAgain) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            host::StockPlugin plugin(pluginPath);
            ASSERT_TRUE(isLoaded(pluginPath));
            handOver({{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "5"}});
            plugin.dbSync(session->handle());
            EXPECT_EQ(testsupport::handOverRows(*session, "%"), 0);
            EXPECT_EQ(errorOf([&] { plugin.showEst03(false); }), "");
            plugin.libExit();
            // After LibExit the library says so rather than touching what it freed.
            EXPECT_EQ(errorOf([&] { plugin.dbSync(session->handle()); }),
                      "stockplugin has been shut down by LibExit; load it again to use it");
        }
        // Really unloaded, so the next round runs the start-up block anew.
        EXPECT_FALSE(isLoaded(pluginPath));
        // The host's session survives the plug-in.
        EXPECT_EQ(testsupport::currentCompany(*session), 0);
    }
}

TEST_F(ExportsTest, TwoCopiesInOneProcessShareNoGlobal) {
    testsupport::ScratchFolder folder;
    const std::string first = folder.path() + "/stockplugin-a.so";
    const std::string second = folder.path() + "/stockplugin-b.so";
    std::filesystem::copy_file(pluginPath, first);
    std::filesystem::copy_file(pluginPath, second);

    auto a = std::make_unique<host::StockPlugin>(first);
    auto b = std::make_unique<host::StockPlugin>(second);
    // Each copy created its own "Data_Base": a shared registry would have refused the second one.
    handOver({{"LANGUAGE", "2"}});
    a->dbSync(session->handle());
    handOver({{"LANGUAGE", "3"}});
    b->dbSync(session->handle());

    a->libExit();
    EXPECT_EQ(errorOf([&] { a->showEst03(true); }), shutDown);
    EXPECT_EQ(errorOf([&] { b->showEst03(false); }), "");
    EXPECT_NO_THROW(b->dbSync(session->handle()));
    b->libExit();
    a.reset();
    b.reset();
    EXPECT_FALSE(isLoaded(first));
    EXPECT_FALSE(isLoaded(second));
}

}  // namespace
