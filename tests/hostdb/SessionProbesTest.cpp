// The log of the routines that prepare a session, which the plug-ins' tests read, and the server clock it
// moves only once a test sets it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "tests/support/SessionProbes.h"
#include "tests/support/TestDatabase.h"

namespace {

using testsupport::LoggedCall;
using testsupport::TestDatabase;

TEST(SessionPreparationLog, RecordsStepUserRoleAndTheCompanySelectedAfterEachCall) {
    struct Case {
        const char* name;
        bool asOwner;  // else as the test user, with the role
        const char* role;
    };
    const Case cases[] = {{"the test user", false, "KIRVO_USER"}, {"the schema owner", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase db;
        testsupport::logSessionPreparation(db);
        std::unique_ptr<sql::engine::Session> user = c.asOwner ? nullptr : db.connect();
        sql::engine::Session& session = c.asOwner ? db.owner() : *user;
        session.execute("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
        session.execute("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;", {{"empresa", core::Variant("4")}});
        const std::string userName = c.asOwner ? "KIRVO" : db.user();
        const std::vector<LoggedCall> expected = {{"NLS", userName, c.role, 0.0}, {"EMPRESA", userName, c.role, 4.0}};
        const auto calls = testsupport::loggedCalls(db);
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].step, expected[i].step);
            EXPECT_EQ(calls[i].user, expected[i].user);
            EXPECT_EQ(calls[i].role, expected[i].role);
            EXPECT_EQ(calls[i].company.toDouble(), expected[i].company.toDouble());
        }
    }
}

TEST(SessionPreparationLog, TheSessionsClockMovesOnlyOnceATestSetsTheServersOffset) {
    // A pinned clock goes on by the seconds the test has run, so each reading is compared within a minute:
    // far closer than the two days the offset moves it by.
    const double aMinute = 60.0 / 86400;
    TestDatabase db;
    testsupport::logSessionPreparation(db);
    auto session = db.connect();
    session->execute("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    EXPECT_LT(std::abs(session->sysdate() - TestDatabase::now()), aMinute);  // still pinned

    const double twoDays = 2;
    testsupport::setServerClockOffset(db, twoDays);
    EXPECT_LT(std::abs(session->sysdate() - TestDatabase::now()), aMinute);  // only a preparation takes it
    session->execute("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    EXPECT_LT(std::abs(session->sysdate() - (core::Now() + twoDays)), aMinute);
}

}  // namespace
