// The real traceplugin.so loaded with dlopen, as the host loads it: its exported symbols, the parameter
// text, its own database session, the server-clock rule, its life from load to unload and load again,
// and stockplugin.so beside it in one process.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "host/app/PluginError.h"
#include "host/app/SessionParameters.h"
#include "host/app/StockPlugin.h"
#include "host/app/TracePlugin.h"
#include "platform/sql/engine/Catalog.h"
#include "tests/support/ExportedSymbols.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/TestDatabase.h"
#include "tests/traceplugin/support/TracePluginTestSupport.h"

namespace test = traceplugin::test;

namespace {

// Both paths come from build-time macros naming the built libraries the tests load.
const std::string pluginPath = KIRVO_TRACEPLUGIN;
const std::string stockPluginPath = KIRVO_STOCKPLUGIN;
// The exact text the plug-in raises for calls made while it has no session; tests compare whole
// strings against it.
const std::string notConnected = "traceplugin is not connected to the database: the host must call DBSyncXE first";
// The text of the message box the plug-in shows when the server clock check fails.
const std::string clockWarning = "Data/hora do servidor é muito diferente do computador local.";
// One second as a fraction of a day, the unit the clock offset takes; threeHours is then 10800
// seconds, 0.125 day.
constexpr double second = 1.0 / 86400.0;
constexpr double threeHours = 3 * 3600 * second;

// Returns the message of a PluginError, or an empty string when the call returns normally; any
// other exception passes through and fails the test.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const host::PluginError& e) {
        return e.what();
    }
    return "";
}

// Milliseconds past the current whole second of the system clock, used to start the clock check
// early in a second.
long millisecondsIntoSecond() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

// RTLD_NOLOAD succeeds only when the library is already in the process, and then takes a
// reference, which dlclose releases at once so the load count is left as it was.
bool isLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// What the plug-in showed in its own modal windows: message boxes are answered with their first button,
// and the R200 form is closed as soon as it shows.
class ModalWatcher {
public:
    ModalWatcher() {
        // A 10 ms timer keeps polling while the plug-in's modal loop runs, since that loop still
        // delivers timer events.
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }
    std::vector<std::string> messages;
    int formsShown = 0;

private:
    void look() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Hidden windows are skipped so a box already answered or a form already closed is not
            // counted again.
            if (!window->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                messages.push_back(box->text().toStdString());
                // Clicking the first button ends the box's modal loop so the plug-in's call can
                // return.
                box->buttons().first()->click();
            } else if (window->objectName() == "F_RRastreabilidadeEstoqueFisicoProduto" &&
                       qobject_cast<QDialog*>(window)) {
                ++formsShown;
                window->close();
            }
        }
    }
    QTimer timer_;
};

class TraceExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plug-in reads the role password from this environment variable, as the role-error
        // test shows by changing it; logging is installed before any plug-in session opens so
        // every preparation is recorded.
        environment.set("KIRVO_ROLE_PASSWORD", db.rolePassword());
        testsupport::logSessionPreparation(db);
    }

    // Parameter text for db's file and test user with the given default company.
    std::string text(const std::string& company = "5") const { return test::parameterText(db, company); }
    std::vector<testsupport::LoggedCall> calls() { return testsupport::loggedCalls(db); }

    testsupport::ScopedEnvironment environment;
    testsupport::TestDatabase db;
};

TEST(TraceExportedSymbols, OnlyTheFourExportsAreVisible) {
    // Any other defined dynamic symbol of the library makes the two sets differ.
    EXPECT_EQ(
        testsupport::exportedSymbols(pluginPath),
        (std::set<std::string>{"DBSyncXE", "SetEmpresa", "Ex_F_RRastreabilidadeEstoqueFisicoProduto", "LibExit"}));
}

TEST_F(TraceExportsTest, TheParameterTextIsReadAsTheHostWritesIt) {
    // A password containing = checks that only the first = on a line splits the name from the
    // value.
    sql::engine::Catalog::setUserPassword(db.owner(), db.user(), "p=ss=word");
    const std::string path = db.path();
    const std::string user = db.user();
    struct Case {
        const char* name;
        std::string text;
        bool connects;
        double company;  // selected at connect
    };
    // company is what GET_EMPRESA logs after the connect: the DEFAULT COMPANY given, or 0 when
    // that line is missing, empty or no number.
    const Case cases[] = {
        {"CR LF", "SERVER NAME=" + path + "\r\nUSER NAME=" + user + "\r\nPASSWORD=p=ss=word\r\nDEFAULT COMPANY=5\r\n",
         true, 5},
        {"lone LF", "SERVER NAME=" + path + "\nUSER NAME=" + user + "\nPASSWORD=p=ss=word\nDEFAULT COMPANY=6", true, 6},
        {"lone CR", "SERVER NAME=" + path + "\rUSER NAME=" + user + "\rPASSWORD=p=ss=word\rDEFAULT COMPANY=7", true, 7},
        {"names in lower case", "server name=" + path + "\r\nuser name=" + user + "\r\npassword=p=ss=word\r\n", true,
         0},
        {"the first of repeated names counts",
         "SERVER NAME=" + path + "\r\nUSER NAME=" + user + "\r\nUSER NAME=NINGUEM\r\nPASSWORD=p=ss=word\r\n", true, 0},
        {"a repeated name after a wrong first one",
         "SERVER NAME=" + path + "\r\nUSER NAME=NINGUEM\r\nUSER NAME=" + user + "\r\nPASSWORD=p=ss=word\r\n", false, 0},
        {"a line without = names nothing",
         "SERVER NAME\r\nSERVER NAME=" + path + "\r\nUSER NAME=" + user + "\r\nPASSWORD=p=ss=word\r\n", true, 0},
        {"a blank before = names something else",
         "SERVER NAME =" + path + "\r\nUSER NAME=" + user + "\r\nPASSWORD=p=ss=word\r\n", false, 0},
        {"an empty default company is company 0",
         "SERVER NAME=" + path + "\r\nUSER NAME=" + user + "\r\nPASSWORD=p=ss=word\r\nDEFAULT COMPANY=\r\n", true, 0},
        {"a default company that is no number is company 0",
         "SERVER NAME=" + path + "\r\nUSER NAME=" + user + "\r\nPASSWORD=p=ss=word\r\nDEFAULT COMPANY=abc\r\n", true,
         0},
        {"the password is everything after the first =",
         "SERVER NAME=" + path + "\r\nUSER NAME=" + user + "\r\nPASSWORD=p\r\n", false, 0},
    };
    host::TracePlugin plugin(pluginPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing across cases, so each case counts only the rows its own DBSyncXE
        // added.
        const size_t before = calls().size();
        const std::string error = errorOf([&] { plugin.dbSyncXE(c.text.c_str()); });
        if (!c.connects) {
            EXPECT_FALSE(error.empty());
            // A refused connection must not echo the password in its message.
            EXPECT_EQ(error.find("p=ss=word"), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "");
        const auto after = calls();
        // One NLS and one EMPRESA row per successful connect, both from the plug-in's newly
        // prepared session.
        ASSERT_EQ(after.size(), before + 2);
        // The role first, then the national-language settings, then the company.
        EXPECT_EQ(after[before].step, "NLS");
        EXPECT_EQ(after[before].role, "KIRVO_USER");
        EXPECT_EQ(after[before + 1].step, "EMPRESA");
        EXPECT_EQ(after[before + 1].user, user);
        EXPECT_EQ(after[before + 1].company.toDouble(), c.company);
    }
    plugin.libExit();
}

TEST_F(TraceExportsTest, AFailedConnectionNamesServerAndUserAndTheLibraryStaysUsable) {
    testsupport::ScratchFolder folder;
    // A plain text file stands for a file that exists but is no database.
    const std::string notADatabase = folder.write("notes.txt", "this is no database\n");
    const std::string missing = folder.path() + "/missing.db";
    struct Case {
        const char* name;
        std::string text;
        std::string mentions;
    };
    const Case cases[] = {
        {"wrong password", host::TracePlugin::parameterText(db.path(), db.user(), "segredo-errado", "1"), db.path()},
        {"missing file", host::TracePlugin::parameterText(missing, db.user(), db.password(), "1"), missing},
        {"not a database", host::TracePlugin::parameterText(notADatabase, db.user(), db.password(), "1"), notADatabase},
        {"no keys at all", "DEFAULT COMPANY=1\r\n", "SERVER NAME"},
    };
    host::TracePlugin plugin(pluginPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = errorOf([&] { plugin.dbSyncXE(c.text.c_str()); });
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find("PASSWORD"), std::string::npos) << error;
        EXPECT_EQ(error.find("segredo-errado"), std::string::npos) << error;
        EXPECT_EQ(error.find(db.password()), std::string::npos) << error;
        // After each failure the plug-in holds no session, so SetEmpresa gets the not-connected
        // text.
        EXPECT_EQ(errorOf([&] { plugin.setEmpresa(1); }), notConnected);
    }
    // A null parameter text also gives an error.
    EXPECT_FALSE(errorOf([&] { plugin.dbSyncXE(nullptr); }).empty());
    const std::string good = text("3");

    // A session whose role cannot be enabled is not kept.
    environment.set("KIRVO_ROLE_PASSWORD", "papel-errado");
    const std::string roleError = errorOf([&] { plugin.dbSyncXE(good.c_str()); });
    // The error names the role but not the password it was tried with.
    EXPECT_NE(roleError.find("Enabling the role KIRVO_USER failed"), std::string::npos) << roleError;
    EXPECT_EQ(roleError.find("papel-errado"), std::string::npos) << roleError;
    EXPECT_EQ(errorOf([&] { plugin.setEmpresa(1); }), notConnected);
    environment.set("KIRVO_ROLE_PASSWORD", db.rolePassword());

    EXPECT_EQ(errorOf([&] { plugin.dbSyncXE(good.c_str()); }), "");
    // The last log row is this connect's EMPRESA call, company 3.
    EXPECT_EQ(calls().back().company.toDouble(), 3);
    plugin.libExit();
}

TEST_F(TraceExportsTest, CallsBeforeDBSyncXEAreRefused) {
    host::TracePlugin plugin(pluginPath);
    EXPECT_EQ(errorOf([&] { plugin.setEmpresa(7); }), notConnected);
    EXPECT_EQ(errorOf([&] { plugin.showR200(false); }), notConnected);
    EXPECT_TRUE(calls().empty());
    plugin.libExit();
}

TEST_F(TraceExportsTest, DBSyncXETwiceConnectsAgainAndSetEmpresaSelectsTheCompany) {
    host::TracePlugin plugin(pluginPath);
    plugin.dbSyncXE(text("5").c_str());
    plugin.setEmpresa(7);
    auto log = calls();
    // NLS and EMPRESA from the connect, then EMPRESA from SetEmpresa(7).
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].step, "EMPRESA");
    EXPECT_EQ(log[2].company.toDouble(), 7);  // GET_EMPRESA in the plug-in's session

    // An empty default company prepares a new session: a new NLS row with the role, then company
    // 0.
    plugin.dbSyncXE(text("").c_str());
    log = calls();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3].step, "NLS");
    EXPECT_EQ(log[3].role, "KIRVO_USER");
    EXPECT_EQ(log[4].company.toDouble(), 0);
    plugin.libExit();
}

TEST_F(TraceExportsTest, SetEmpresaRefusesACompanyThatIsNotAWholeNumberAndKeepsTheCurrentOne) {
    host::TracePlugin plugin(pluginPath);
    plugin.dbSyncXE(text("5").c_str());
    const struct {
        double company;
        const char* shown;
    } refused[] = {
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {7.5, "7.5"},
        {4294967296.0, "4294967296"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.shown);
        EXPECT_EQ(errorOf([&] { plugin.setEmpresa(r.company); }),
                  std::string("SetEmpresa takes a whole company code, not ") + r.shown);
    }
    // No statement ran for the refused codes: the session still has the company it connected with.
    auto log = calls();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].company.toDouble(), 5);
    // A negative whole code is accepted and reaches GET_EMPRESA unchanged.
    plugin.setEmpresa(-3);
    log = calls();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].company.toDouble(), -3);
    plugin.libExit();
}

// "DEFAULT COMPANY" is a decimal number in the library's format (decimal comma): one that is no whole company
// code is refused before the open session is touched, as SetEmpresa refuses it; a text that is no number at
// all, or none, selects company 0.
TEST_F(TraceExportsTest, DBSyncXERefusesADefaultCompanyThatIsNoWholeCompanyCode) {
    struct Case {
        std::string company;
        bool refused;
        double selected;  // when connected
    };
    // With a decimal comma, 1,5 is one and a half and is refused; 1.5 is no number in that format
    // and selects 0; 1e12 and 3000000000 are whole but refused; -1 is accepted as -1.
    const Case cases[] = {
        {"1,5", true, 0},  {"1.5", false, 0}, {"1e12", true, 0}, {"3000000000", true, 0},
        {"-1", false, -1}, {"abc", false, 0}, {"", false, 0},    {"2", false, 2},
    };
    host::TracePlugin plugin(pluginPath);
    plugin.dbSyncXE(text("5").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE("DEFAULT COMPANY=" + c.company);
        const size_t before = calls().size();
        // Each case connects again over the session already open.
        const std::string error = errorOf([&] { plugin.dbSyncXE(text(c.company).c_str()); });
        if (c.refused) {
            EXPECT_EQ(error, "DEFAULT COMPANY takes a whole company code, not " + c.company);
            // The session the library had is still open and unchanged.
            EXPECT_EQ(calls().size(), before);
            // SetEmpresa still works, so the earlier session was kept.
            EXPECT_EQ(errorOf([&] { plugin.setEmpresa(5); }), "");
            continue;
        }
        ASSERT_EQ(error, "");
        const auto after = calls();
        ASSERT_EQ(after.size(), before + 2);
        EXPECT_EQ(after.back().step, "EMPRESA");
        EXPECT_EQ(after.back().company.toDouble(), c.selected);
    }
    plugin.libExit();
}

TEST_F(TraceExportsTest, AFailedConnectionQuotesOnlyAShortPrefixOfTheServerAndUser) {
    host::TracePlugin plugin(pluginPath);
    // 65536-character tails on both the server path and the user name check that the message
    // quotes 64 characters of each, followed by ...
    const std::string server = db.path() + "/" + std::string(65536, 's');
    const std::string user(65536, 'u');
    const std::string error = errorOf(
        [&] { plugin.dbSyncXE(("SERVER NAME=" + server + "\r\nUSER NAME=" + user + "\r\nPASSWORD=x\r\n").c_str()); });
    const std::string expected =
        "Cannot connect to the database '" + server.substr(0, 64) + "...' as user '" + user.substr(0, 64) + "...': ";
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error.substr(0, 300);
    // The whole message stays under 400 characters, so neither long value is repeated further on.
    EXPECT_LT(error.size(), 400u) << error.substr(0, 300);
    plugin.libExit();
}

TEST_F(TraceExportsTest, TheServerClockMayDifferByThreeHoursAndNotASecondMore) {
    struct Case {
        const char* name;
        double serverAhead;
        bool formShown;
    };
    // Three hours is accepted in both directions; one second beyond either way shows the clock
    // warning instead of the form.
    const Case cases[] = {
        {"exactly three hours ahead", threeHours, true},
        {"exactly three hours behind", -threeHours, true},
        {"three hours and a second ahead", threeHours + second, false},
        {"three hours and a second behind", -threeHours - second, false},
    };
    host::TracePlugin plugin(pluginPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset is written before dbSyncXE, since SET_NLS_PARAMETERS reads it while the
        // plug-in's session is prepared.
        testsupport::setServerClockOffset(db, c.serverAhead);
        plugin.dbSyncXE(text("1").c_str());
        // A watcher per case starts its counts at zero, and it exists before showR200 blocks in
        // its modal loop.
        ModalWatcher watcher;
        // Both clocks are read within one second of the local clock.
        while (millisecondsIntoSecond() > 500 || millisecondsIntoSecond() < 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        plugin.showR200(true);
        EXPECT_EQ(watcher.formsShown, c.formShown ? 1 : 0);
        EXPECT_EQ(watcher.messages, c.formShown ? std::vector<std::string>{} : std::vector<std::string>{clockWarning});
        // The modal display freed its form either way.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_NE(window->objectName(), "F_RRastreabilidadeEstoqueFisicoProduto");
    }
    plugin.libExit();
}

TEST_F(TraceExportsTest, LoadConnectReportExitUnloadAndLoadAgain) {
    // Three rounds check that load, connect, report and LibExit work again after an unload, not
    // only the first time.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            host::TracePlugin plugin(pluginPath);
            ASSERT_TRUE(isLoaded(pluginPath));
            plugin.dbSyncXE(text("1").c_str());
            // Two modeless displays in a row; their forms stay open until the unload.
            plugin.showR200(false);
            plugin.showR200(false);
            plugin.libExit();
            // After LibExit the library is still loaded but refuses calls until it is loaded
            // again.
            EXPECT_EQ(errorOf([&] { plugin.setEmpresa(1); }),
                      "traceplugin has been shut down by LibExit; load it again to use it");
        }
        // The wrapper's destructor unloaded the library, so no handle keeps it in the process.
        EXPECT_FALSE(isLoaded(pluginPath));
        // The unload freed the modeless forms.
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_NE(window->objectName(), "F_RRastreabilidadeEstoqueFisicoProduto");
    }
}

TEST_F(TraceExportsTest, BothPlugInsLiveInOneProcess) {
    auto host = db.connect();
    auto stock = std::make_unique<host::StockPlugin>(stockPluginPath);
    auto trace = std::make_unique<host::TracePlugin>(pluginPath);
    // The stock plug-in adopts the host's own session handle, so the host writes its session
    // parameters on it first.
    host::writeSessionParameters(*host, {{"LANGUAGE", "1"}});
    stock->dbSync(host->handle());
    trace->dbSyncXE(text("4").c_str());
    trace->setEmpresa(9);
    // Each plug-in has its own session: the host's company is not the trace plug-in's.
    EXPECT_EQ(testsupport::currentCompany(*host), 0);
    EXPECT_EQ(calls().back().company.toDouble(), 9);

    // Each plug-in gets LibExit before its wrapper is reset, and both libraries must be gone from
    // the process afterwards.
    stock->libExit();
    trace->showR200(false);
    trace->libExit();
    stock.reset();
    trace.reset();
    EXPECT_FALSE(isLoaded(stockPluginPath));
    EXPECT_FALSE(isLoaded(pluginPath));
}

}  // namespace
