// What one statement may take: its work is counted (a user's runaway query ends with ORA-01013 and gives
// its locks back), and no value, text or list of markers grows without bound.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/sql/engine/Catalog.h"

namespace {

using core::Variant;
using sql::engine::Catalog;
using sql::engine::RoutineKind;
using sql::engine::Session;

const std::string cancelled =
    "ORA-01013: user requested cancel of current operation: the statement used up its "
    "budget of 20000 steps of 1000 instructions";

// A count a statement finishes within the budget below; four of them do not.
constexpr int withinBudget = 400000;

// Counts without end.
const std::string endless = "WITH N (X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM N) ";

class StatementBudgetTest : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
        run("CREATE TABLE KIRVO.PRODUTO (ID NUMBER(10), NOME VARCHAR2(40))");
        run("INSERT INTO KIRVO.PRODUTO (ID, NOME) VALUES (1, 'Alcatra')");
        // A routine whose one call does all the work: its statement's steps count for its caller's.
        Catalog::defineRoutine(owner(), "KIRVO.CONTA_ATE", RoutineKind::Function, {"N"},
                               "WITH C (X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM C WHERE X < :N) "
                               "SELECT COUNT(*) FROM C");
        // Routines whose every call is short, but which call routines: their work adds up to the caller's.
        Catalog::defineRoutine(owner(), "KIRVO.F_GROW", RoutineKind::Function, {"N"},
                               "SELECT CASE WHEN :N > 0 THEN KIRVO.F_GROW(:N - 1) || KIRVO.F_GROW(:N - 1) ELSE 'x' END "
                               "FROM DUAL");
        Catalog::defineRoutine(owner(), "KIRVO.F_PAR", RoutineKind::Function, {"N"},
                               "SELECT CASE WHEN :N > 0 THEN KIRVO.F_IMPAR(:N - 1) + KIRVO.F_IMPAR(:N - 1) ELSE 1 END "
                               "FROM DUAL");
        Catalog::defineRoutine(owner(), "KIRVO.F_IMPAR", RoutineKind::Function, {"N"},
                               "SELECT CASE WHEN :N > 0 THEN KIRVO.F_PAR(:N - 1) + KIRVO.F_PAR(:N - 1) ELSE 1 END "
                               "FROM DUAL");
        // A procedure whose one statement stays well inside the budget; a block calling it many times does not.
        Catalog::defineRoutine(owner(), "KIRVO.RENOMEIA", RoutineKind::Procedure, {"N"},
                               "UPDATE KIRVO.PRODUTO SET NOME = NOME || '' WHERE KIRVO.CONTA_ATE(:N) > 0");
        Catalog::defineRoutine(owner(), "KIRVO.RENOMEIA_DUAS", RoutineKind::Procedure, {"N"},
                               "BEGIN KIRVO.RENOMEIA(:N); KIRVO.RENOMEIA(:N); END;");
        Catalog::setUserPassword(owner(), "ALICE", "alice-password");
        alice_ = Session::open(path(), "alice", "alice-password");
        alice_->setStatementBudget(20000);
    }

    void TearDown() override {
        alice_.reset();
        EngineScratch::TearDown();
    }

    Session& alice() { return *alice_; }

private:
    std::unique_ptr<Session> alice_;
};

TEST_F(StatementBudgetTest, ARunawayStatementOfAUserEndsWithItsLocksGivenBack) {
    const std::string statements[] = {
        endless + "SELECT MAX(X) FROM N",                // before the first row
        endless + "SELECT X FROM N WHERE X < 0",         // no row ever
        endless + "SELECT X FROM N",                     // row after row: the fetches count too
        "SELECT KIRVO.CONTA_ATE(1000000000) FROM DUAL",  // inside a routine
        "UPDATE KIRVO.PRODUTO SET NOME = (" + endless + "SELECT MAX(X) FROM N)",  // a write
        "BEGIN UPDATE KIRVO.PRODUTO SET NOME = 'x'; UPDATE KIRVO.PRODUTO SET NOME = (" + endless +
            "SELECT MAX(X) FROM N); END;",    // a block: as a whole or not at all
        "SELECT KIRVO.F_GROW(36) FROM DUAL",  // 2^37 short calls of a routine calling itself twice
        "SELECT KIRVO.F_PAR(36) FROM DUAL",   // the same through two routines calling each other
        "BEGIN UPDATE KIRVO.PRODUTO SET NOME = 'x'; KIRVO.RENOMEIA_DUAS(" + std::to_string(withinBudget) +
            "); KIRVO.RENOMEIA_DUAS(" + std::to_string(withinBudget) + "); END;",  // procedures: the block's budget
    };
    for (const std::string& statement : statements) {
        EXPECT_EQ(errorOn(alice(), statement), cancelled) << statement;
        // Nothing changed, and a writer on another connection is not kept out.
        EXPECT_EQ(scalar("SELECT NOME FROM KIRVO.PRODUTO WHERE ID = 1"), Variant("Alcatra")) << statement;
        run("INSERT INTO KIRVO.PRODUTO (ID, NOME) VALUES (2, 'Picanha')");
        run("DELETE FROM KIRVO.PRODUTO WHERE ID = 2");
    }
    // The session goes on: the next statement has a budget of its own.
    EXPECT_EQ(scalarOn(alice(), "SELECT KIRVO.CONTA_ATE(1000) FROM DUAL"), Variant(int64_t{1000}));
    EXPECT_EQ(scalarOn(alice(), "SELECT LENGTH(KIRVO.F_GROW(8)) FROM DUAL"), Variant(int64_t{256}));
    EXPECT_EQ(scalarOn(alice(), "SELECT KIRVO.F_PAR(8) FROM DUAL"), Variant(int64_t{256}));
    EXPECT_EQ(errorOn(alice(), "BEGIN KIRVO.RENOMEIA_DUAS(" + std::to_string(withinBudget) + "); END;"), "");
    EXPECT_EQ(scalarOn(alice(),
                       "WITH N (X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 1000) "
                       "SELECT MAX(X) FROM N"),
              Variant(int64_t{1000}));
}

TEST_F(StatementBudgetTest, TheOwnerAndAUserWithoutALimitRunToTheEnd) {
    const std::string counting = "SELECT KIRVO.CONTA_ATE(3000000) FROM DUAL";
    EXPECT_EQ(errorOn(alice(), counting), cancelled);
    EXPECT_EQ(scalar(counting), Variant(int64_t{3000000}));
    alice().setStatementBudget(0);
    EXPECT_EQ(scalarOn(alice(), counting), Variant(int64_t{3000000}));
}

// A user's session comes with a budget of its own: the owner's connection is the only one without. The
// join below would count to 10^12.
TEST_F(StatementBudgetTest, EveryUsersSessionStartsWithABudget) {
    run("CREATE TABLE KIRVO.MIL (X NUMBER)");
    run("INSERT INTO KIRVO.MIL (X) WITH N (X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 1000) "
        "SELECT X FROM N");
    auto other = Session::open(path(), "alice", "alice-password");
    const std::string message =
        errorOn(*other, "SELECT COUNT(*) FROM KIRVO.MIL A, KIRVO.MIL B, KIRVO.MIL C, KIRVO.MIL D");
    EXPECT_EQ(message.rfind("ORA-01013: user requested cancel of current operation", 0), 0u) << message;
    auto plugin = Session::adopt(other->handle());
    plugin->setStatementBudget(20000);
    EXPECT_EQ(errorOn(*plugin, endless + "SELECT MAX(X) FROM N"), cancelled);
}

TEST_F(StatementBudgetTest, NoValueOrMarkerListGrowsWithoutBound) {
    const struct {
        std::string expression;
        std::string error;
    } cases[] = {
        {"RANDOMBLOB(1000000000)", "string or blob too big"},
        {"ZEROBLOB(1000000000)", "string or blob too big"},
        {"REPLACE(RPAD('a', 32767, 'a'), 'a', RPAD('b', 32767, 'b'))", "ORA-01489: result of REPLACE is too long"},
        {"REGEXP_REPLACE(RPAD('a', 32767, 'a'), 'a', RPAD('b', 32767, 'b'))",
         "ORA-01489: result of REGEXP_REPLACE is too long"},
        {"LENGTH(RPAD('a', 32767, 'a') || RPAD('a', 32767, 'a') || RPAD('a', 32767, 'a'))", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOn(alice(), "SELECT " + c.expression + " FROM DUAL"), c.error) << c.expression;
        EXPECT_EQ(error("SELECT " + c.expression + " FROM DUAL"), c.error) << c.expression;
    }
    // SQLite's PRINTF gives up at the bound with an empty text.
    EXPECT_EQ(scalarOn(alice(), "SELECT NVL(LENGTH(PRINTF('%.*c', 1000000000, 'x')), 0) FROM DUAL"),
              Variant(int64_t{0}));

    // Markers: 5,000 distinct ones run; 300,000 are refused when the statement is prepared.
    for (const int markers : {5000, 300000}) {
        std::string query = "SELECT COUNT(*) FROM DUAL WHERE 'a' IN (:P0";
        sql::engine::Params params = {{"P0", Variant("a")}};
        for (int i = 1; i < markers; ++i) {
            query += ", :P" + std::to_string(i);
            params.emplace_back("P" + std::to_string(i), Variant("b"));
        }
        query += ")";
        if (markers <= 10000)
            EXPECT_EQ(scalarOn(alice(), query, params), Variant(int64_t{1}));
        else
            EXPECT_EQ(errorOn(alice(), query, params), "too many SQL variables");
    }
}

}  // namespace
