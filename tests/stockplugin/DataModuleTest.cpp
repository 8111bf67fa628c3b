// The data module: its database "Data_Base" before and after a connection, the statements an own
// connection runs to prepare the session, and the company selection.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "stockplugin/DataModuleLibrary.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/TestDatabase.h"

using namespace stockplugin;

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    // Clears KIRVO_SETTINGS so no outside settings reach a connection. Sets the role password the
    // test database expects, and starts logging the session-preparation calls that loggedCalls
    // reads later.
    void SetUp() override {
        environment.unset("KIRVO_SETTINGS");
        environment.set("KIRVO_ROLE_PASSWORD", db.rolePassword());
        testsupport::logSessionPreparation(db);
    }

    // An own connection as the test user, with the company parameter when given.
    core::StringList ownConnection(const std::optional<std::string>& company) const {
        core::StringList params;
        params.setValue("SERVER NAME", db.path());
        params.setValue("USER NAME", db.user());
        params.setValue("PASSWORD", db.password());
        // Without a company the key is left out altogether, which the default-company test treats
        // as its missing case, apart from an empty value.
        if (company)
            params.setValue("DEFAULT COMPANY", *company);
        return params;
    }

    // Members are built in declaration order and destroyed in reverse. The module is built last,
    // after the scratch folder it takes its path from, and is destroyed first.
    testsupport::ScopedEnvironment environment;
    testsupport::TestDatabase db;
    testsupport::ScratchFolder folder;
    // The translation file path points into the fresh scratch folder, and nothing here writes that
    // file. This is why the first test finds the localizer inactive.
    TDataModule_Library module{folder.path() + "/traducaodevexpress.ini"};
};

// A freshly built module holds no connection parameters, is not connected, starts at language 1
// and has the localizer off. Selecting a company and calling a host routine by the name Data_Base
// both fail with EDatabaseError. Opening with no parameters names the missing SERVER NAME.
TEST_F(DataModuleTest, DetachedUntilConnectedWithNoServerUserOrPasswordOfItsOwn) {
    EXPECT_FALSE(module.Database1.connected());
    EXPECT_EQ(module.Database1.params().count(), 0);
    EXPECT_EQ(module.siLangDispatcher_Main.activeLanguage(), 1);
    EXPECT_FALSE(module.cxLocalizer.active());
    // The try/FAIL form is used instead of EXPECT_THROW so the exact message text can be compared.
    try {
        module.SetEmpresa(5);
        FAIL() << "SetEmpresa ran on a detached database";
    } catch (const core::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database 'Data_Base' is not connected");
    }
    EXPECT_THROW(hostdb::DataHoraServidor("Data_Base"), core::EDatabaseError);
    try {
        module.Database1.open();
        FAIL() << "the database connected with no parameters";
    } catch (const core::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("SERVER NAME"), std::string::npos) << e.what();
    }
}

// Opening an own connection logs two steps after the role is enabled: NLS, then EMPRESA, both
// under the KIRVO_USER role. The session ends with the date format and company 5 in place.
TEST_F(DataModuleTest, AnOwnConnectionEnablesTheRoleThenSetsNlsThenTheCompany) {
    module.Database1.setParams(ownConnection("5"));
    module.Database1.open();

    const auto calls = testsupport::loggedCalls(db);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].step, "NLS");
    EXPECT_EQ(calls[0].role, "KIRVO_USER");
    EXPECT_EQ(calls[1].step, "EMPRESA");
    EXPECT_EQ(calls[1].role, "KIRVO_USER");
    EXPECT_EQ(calls[1].company.toDouble(), 5);
    sql::engine::Session& session = module.Database1.session();
    EXPECT_EQ(testsupport::sessionState(session, "NLS_DATE_FORMAT").toString(), "DD/MM/YYYY HH24:MI:SS");
    EXPECT_EQ(testsupport::currentCompany(session), 5);
}

// Each case reopens the same module with a different DEFAULT COMPANY value. A missing, empty or
// non-numeric value falls back to company 1. The comma is the decimal separator, so '1.5' does not
// parse and gives 1, while '2,0' gives 2. A fraction or a value beyond Integer range refuses the
// connect.
TEST_F(DataModuleTest, TheDefaultCompanyIsReadAsANumberOr1) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        double company;  // 0: refused, the connect fails
    };
    const Case cases[] = {
        {"missing", std::nullopt, 1},
        {"empty", "", 1},
        {"not a number", "x", 1},
        {"a number", "5", 5},
        {"a point is no decimal separator", "1.5", 1},
        {"a whole number with a decimal comma", "2,0", 2},
        {"a fraction", "2,5", 0},
        {"beyond an Integer", "3000000000", 0},
        {"beyond an Integer in exponent form", "1e12", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing first lets the next setParams take effect on open; in the first iteration this
        // closes a database that was never opened.
        module.Database1.close();
        module.Database1.setParams(ownConnection(c.value));
        // Company 0 marks a case that must fail. The message check below dereferences c.value,
        // which every such case supplies.
        if (c.company != 0) {
            module.Database1.open();
            EXPECT_EQ(testsupport::currentCompany(module.Database1.session()), c.company);
            continue;
        }
        try {
            module.Database1.open();
            ADD_FAILURE() << "connected with company " << testsupport::currentCompany(module.Database1.session());
        } catch (const core::Exception& e) {
            // The refusal quotes the raw value as given, e.g. 'not 2,5' for the fraction case.
            EXPECT_EQ(std::string(e.what()), "DEFAULT COMPANY takes a whole company code, not " + *c.value);
        }
    }
}

// A wrong role password must stop the open with the database's ORA-01979 error. The message must
// not echo the password or the IDENTIFIED clause that would carry it.
TEST_F(DataModuleTest, AWrongRolePasswordStopsTheConnectWithAnErrorThatDoesNotRepeatIt) {
    const std::string wrong = "senha-errada-do-papel";
    environment.set("KIRVO_ROLE_PASSWORD", wrong);
    module.Database1.setParams(ownConnection("5"));
    try {
        module.Database1.open();
        FAIL() << "the role was enabled with a wrong password";
    } catch (const core::EDatabaseError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ORA-01979"), std::string::npos) << message;
        EXPECT_EQ(message.find(wrong), std::string::npos) << message;
        EXPECT_EQ(message.find("IDENTIFIED"), std::string::npos) << message;
    }
    // The statements after the role did not run.
    EXPECT_TRUE(testsupport::loggedCalls(db).empty());
}

// A password containing a double quote cannot be placed inside the quoted SET ROLE value. The
// connect is refused before any logged statement runs, with a message that names the problem but
// not the password.
TEST_F(DataModuleTest, ARolePasswordThatCannotBeQuotedIsRefusedWithoutBeingShown) {
    const std::string quoted = "abc\"def";
    environment.set("KIRVO_ROLE_PASSWORD", quoted);
    module.Database1.setParams(ownConnection("5"));
    try {
        module.Database1.open();
        FAIL() << "a password with a double quote went into SET ROLE";
    } catch (const core::Exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("double quote"), std::string::npos) << message;
        EXPECT_EQ(message.find(quoted), std::string::npos) << message;
    }
    EXPECT_TRUE(testsupport::loggedCalls(db).empty());
}

// adoptHandle attaches the module's database to a session opened elsewhere. SetEmpresa then acts
// on that host session, seen both through the session probe and through EmpresaAtual looked up by
// the database name.
TEST_F(DataModuleTest, SetEmpresaSelectsTheCompanyOfTheAdoptedSession) {
    auto host = db.connect();
    module.Database1.adoptHandle(host->handle());

    module.SetEmpresa(5);

    EXPECT_EQ(testsupport::currentCompany(*host), 5);
    EXPECT_EQ(hostdb::EmpresaAtual("Data_Base").toInt64(), 5);
}

// Adopting leaves the host session as it was: no preparation steps are logged, the role is the one
// the host session already had, and the company is 0 because none was selected.
TEST_F(DataModuleTest, AdoptingRunsNoneOfTheSessionStatements) {
    auto host = db.connect();
    module.Database1.adoptHandle(host->handle());

    EXPECT_TRUE(testsupport::loggedCalls(db).empty());
    EXPECT_EQ(testsupport::sessionState(*host, "ROLE"), core::Variant("KIRVO_USER"));  // the host's
    EXPECT_EQ(testsupport::currentCompany(*host), 0);
}

// The language list names a language that has no section of its own, so the constructor throws.
// The Data_Base database is not left registered after the failed construction.
TEST(DataModuleTranslationFile, AMalformedFileFailsTheCreationAndLeavesNoDatabaseBehind) {
    testsupport::ScratchFolder folder;
    const std::string path = folder.write("traducaodevexpress.ini", "[Languages]\nPortuguese\n");
    try {
        TDataModule_Library module(path);
        FAIL() << "a malformed translation file was accepted";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("has no section of its own"), std::string::npos) << e.what();
    }
    EXPECT_EQ(sql::Database::find("Data_Base"), nullptr);
}

// Both listed languages have sections, so the localizer becomes active and reports Spanish, the
// second of the two listed.
TEST(DataModuleTranslationFile, AWellFormedFileActivatesTheLocalizer) {
    testsupport::ScratchFolder folder;
    const std::string path =
        folder.write("traducaodevexpress.ini", "[Languages]\nPortuguese\nSpanish\n[Portuguese]\nK=a\n[Spanish]\nK=b\n");
    TDataModule_Library module(path);
    EXPECT_TRUE(module.cxLocalizer.active());
    EXPECT_EQ(module.cxLocalizer.languageName(), "Spanish");
}

}  // namespace
