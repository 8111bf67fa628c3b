// The life cycle on the shell library itself (the exports' own tests load the real plug-in): what DBSync
// makes of the host's session rows, the interface language, and the errors of each state.
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formkit/TF_PesquisaGlobal.h"
#include "formkit/TF_PesquisaGlobal2.h"
#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal5Report.h"
#include "host/app/SessionParameters.h"
#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Database.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "stockplugin/DataModuleLibrary.h"
#include "stockplugin/LifeCycle.h"
#include "stockplugin/TF_Erro.h"
#include "stockreport/TF_REstoqueGeral.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/TestDatabase.h"

using namespace stockplugin;

namespace {

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        OnLibraryLoad();
        ASSERT_NE(DataModule_Library, nullptr);
    }
    void TearDown() override {
        LibExit();
        widgets::Application::instance().freeForms();
    }

    void handOver(const host::SessionParameterList& parameters) { host::writeSessionParameters(*session, parameters); }
    sql::Database& database() { return DataModule_Library->Database1; }
    int language() { return DataModule_Library->siLangDispatcher_Main.activeLanguage(); }

    testsupport::TestDatabase db;
    std::unique_ptr<sql::engine::Session> session = db.connect();
};

TEST_F(LifeCycleTest, BeforeDBSyncDataBaseIsDetachedAndEveryUseSaysSo) {
    EXPECT_FALSE(database().connected());
    EXPECT_EQ(database().params().count(), 0);
    try {
        hostdb::UsuarioBanco("Data_Base");
        FAIL() << "a query ran on a detached database";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database 'Data_Base' is not connected");
    }
}

TEST_F(LifeCycleTest, DBSyncAdoptsTheHostSessionAndTakesItsRowsInOrderAsParameters) {
    handOver({{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "5"}, {"SERVER NAME", db.path()}, {"USER NAME", db.user()}});
    session->execute("INSERT INTO kirvo.kirvo_session (NAME, C_VALUE, N_VALUE) VALUES ('*bde*OTHER', 'x', 0)");

    DBSync(session->handle());

    EXPECT_EQ(database().handle(), session->handle());
    EXPECT_EQ(database().params().lines(), (std::vector<std::string>{"LANGUAGE=2", "DEFAULT COMPANY=5",
                                                                     "SERVER NAME=" + db.path(), "USER NAME=TESTE"}));
    // The plug-in's queries run in the host's session: its rows are gone, the lower-case one stays.
    EXPECT_EQ(hostdb::UsuarioBanco("Data_Base"), "TESTE");
    EXPECT_EQ(testsupport::handOverRows(*session, "*BDE*%"), 0);
    EXPECT_EQ(testsupport::handOverRows(*session, "%"), 1);
    EXPECT_EQ(language(), 2);
}

TEST_F(LifeCycleTest, LanguageComesFromTheLanguageParameter) {
    struct Case {
        const char* name;
        std::optional<std::string> value;  // no LANGUAGE row when empty
        int language;
    };
    const Case cases[] = {
        {"missing", std::nullopt, 1},     {"empty", "", 1},    {"not a number", "x", 1},
        {"not a whole number", "2,5", 1}, {"Spanish", "2", 2}, {"English", "3", 3},
        {"no such language", "4", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another language first, so that falling back to Portuguese shows.
        handOver({{"LANGUAGE", "3"}});
        DBSync(session->handle());
        ASSERT_EQ(language(), 3);

        host::SessionParameterList rows = {{"USER NAME", "TESTE"}};
        if (c.value)
            rows.emplace_back("LANGUAGE", *c.value);
        handOver(rows);
        DBSync(session->handle());
        EXPECT_EQ(language(), c.language);
    }
}

TEST_F(LifeCycleTest, NoRowsLeaveAnEmptyParameterListLanguage1AndTheSessionAttached) {
    handOver({{"LANGUAGE", "2"}, {"USER NAME", "TESTE"}});
    DBSync(session->handle());
    ASSERT_EQ(database().params().count(), 2);

    DBSync(session->handle());

    EXPECT_TRUE(database().connected());
    EXPECT_EQ(database().handle(), session->handle());
    EXPECT_EQ(database().params().count(), 0);
    EXPECT_EQ(language(), 1);
}

TEST_F(LifeCycleTest, DBSyncAgainReadsTheRowsThatExistThen) {
    handOver({{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "5"}});
    DBSync(session->handle());
    handOver({{"LANGUAGE", "3"}, {"SERVER NAME", "other"}});

    DBSync(session->handle());

    EXPECT_EQ(database().params().lines(), (std::vector<std::string>{"LANGUAGE=3", "SERVER NAME=other"}));
    EXPECT_EQ(language(), 3);
    EXPECT_EQ(testsupport::handOverRows(*session, "%"), 0);
}

// The host's rows cannot be read, or are read but cannot be deleted: DBSync fails with the database's
// error, and Data_Base stays on the host's session with the parameters and the language of the DBSync
// before; a form's exception still goes to the error dialog.
TEST_F(LifeCycleTest, AFailedReadOrDeleteOfTheSessionRowsKeepsThePreviousParametersAndLanguage) {
    const struct {
        const char* step;
        const char* breaking;  // run on the host's session, under the engine
        const char* error;     // part of the error DBSync raises
    } cases[] = {
        // Adopting makes the table again when it is missing; one without the order column cannot be read.
        {"read", "DROP TABLE temp.\"KIRVO.KIRVO_SESSION\"; CREATE TEMP TABLE \"KIRVO.KIRVO_SESSION\" (NAME, C_VALUE)",
         "n_value"},
        {"delete",
         "CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON temp.\"KIRVO.KIRVO_SESSION\" "
         "BEGIN SELECT RAISE(ABORT, 'delete refused'); END",
         "delete refused"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<sql::engine::Session> host = db.connect();
        host::writeSessionParameters(*host, {{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "5"}});
        DBSync(host->handle());
        host::writeSessionParameters(*host, {{"LANGUAGE", "3"}, {"DEFAULT COMPANY", "7"}});
        testsupport::runUnchecked(*host, c.breaking);

        try {
            DBSync(host->handle());
            ADD_FAILURE() << c.step << ": DBSync succeeded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.step << ": " << e.what();
        }

        EXPECT_TRUE(database().connected()) << c.step;
        EXPECT_EQ(database().handle(), host->handle()) << c.step;
        EXPECT_EQ(database().params().lines(), (std::vector<std::string>{"LANGUAGE=2", "DEFAULT COMPANY=5"})) << c.step;
        EXPECT_EQ(language(), 2) << c.step;

        widgets::ModalDriver driver;
        std::string shown;
        driver.next([&](widgets::Form& form) {
            shown = form.formClass();
            form.close();
        });
        widgets::Application::instance().handleException(core::Exception("Falha de teste"));
        EXPECT_EQ(shown, "TF_Erro") << c.step;
    }
}

TEST_F(LifeCycleTest, AHandleThatIsNoSessionFailsAndLeavesDataBaseDetached) {
    DBSync(session->handle());
    KirvoHostHandle forged = *session->handle();
    forged.magic = 0;

    for (const KirvoHostHandle* handle :
         {static_cast<const KirvoHostHandle*>(&forged), static_cast<const KirvoHostHandle*>(nullptr)}) {
        try {
            DBSync(handle);
            FAIL() << "DBSync adopted a handle that is no session";
        } catch (const core::EDatabaseError& e) {
            EXPECT_STREQ(e.what(), "Invalid database handle");
        }
        EXPECT_FALSE(database().connected());
    }
}

// The report call creates the EST03 form as F_REstoqueGeral. Modal, with the test database's clock three
// years behind: the clock warning takes the form's place and the form is freed inside the call. Modeless:
// the call returns with the form shown, and it lives on until the library frees it.
TEST_F(LifeCycleTest, TheReportCallShowsTheEst03Form) {
    DBSync(session->handle());
    widgets::RecordingDialogs dialogs;
    Ex_F_REstoqueGeral(true);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Data/hora do servidor é muito diferente do computador local.");
    widgets::flushEvents();
    EXPECT_EQ(stockreport::F_REstoqueGeral, nullptr);

    Ex_F_REstoqueGeral(false);
    QPointer<widgets::Form> modeless = stockreport::F_REstoqueGeral;
    ASSERT_FALSE(modeless.isNull());
    EXPECT_TRUE(modeless->isVisible());
    EXPECT_EQ(modeless->caption(), "EST03 - Estoque Físico de Produto Acabado");
    EXPECT_EQ(dialogs.messages().size(), 1u);
    modeless->close();
    widgets::flushEvents();
    EXPECT_FALSE(modeless.isNull());  // closing hides it
}

TEST_F(LifeCycleTest, TheLongLivedDialogsLiveFromLoadToLibExitInOrder) {
    const std::vector<widgets::Form*> created = {formkit::F_PesquisaGlobal, formkit::F_PesquisaGlobal2,
                                                 formkit::F_PesquisaGlobal5, formkit::F_PesquisaGlobal5Report, F_Erro};
    for (widgets::Form* form : created)
        ASSERT_NE(form, nullptr);
    // Created one after the other, owned by the application, none shown.
    const std::vector<widgets::Form*> owned = widgets::Application::instance().ownedForms();
    std::vector<widgets::Form*> ours;
    for (widgets::Form* form : owned)
        if (std::find(created.begin(), created.end(), form) != created.end())
            ours.push_back(form);
    EXPECT_EQ(ours, created);
    for (widgets::Form* form : created)
        EXPECT_FALSE(form->isVisible());

    std::vector<std::string> destroyed;
    for (widgets::Form* form : created) {
        const std::string name = form->formClass();
        form->onDestroy = [&destroyed, name](QObject&) { destroyed.push_back(name); };
    }
    LibExit();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5",
                                                   "TF_PesquisaGlobal5Report", "TF_Erro"}));
    EXPECT_EQ(formkit::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(formkit::F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
}

TEST_F(LifeCycleTest, LibExitFreesTheDataModuleAndLaterCallsSaySo) {
    DBSync(session->handle());
    LibExit();

    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(sql::Database::find("Data_Base"), nullptr);
    // The host's session is only let go, never closed.
    EXPECT_EQ(testsupport::currentCompany(*session), 0);
    try {
        DBSync(session->handle());
        FAIL() << "DBSync ran after LibExit";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "stockplugin has been shut down by LibExit; load it again to use it");
    }
}

TEST_F(LifeCycleTest, AFailedStartIsRecordedAndEveryCallButLibExitReportsIt) {
    LibExit();
    // Another "Data_Base" in the same copy of the library makes the data module's creation fail.
    sql::Database squatter("Data_Base");
    OnLibraryLoad();

    EXPECT_EQ(DataModule_Library, nullptr);
    const std::string expected = "stockplugin could not start: Duplicate database name 'Data_Base'";
    try {
        DBSync(session->handle());
        FAIL() << "DBSync ran after a failed start";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.what(), expected);
    }
    try {
        Ex_F_REstoqueGeral(true);
        FAIL() << "the report call ran after a failed start";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_NO_THROW(LibExit());
}

}  // namespace
