// Every built-in function called with every number of arguments from none to a few past its most, with
// arguments of every kind: a call with a number the function does not take is ORA-00909, wherever it
// stands and whoever sends it; no call brings the process down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/EngineScratch.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Functions.h"

namespace {

using sql::engine::Functions;
using sql::engine::Session;

// The tests compare this whole message, so another code, or this code with other wording, counts
// as a different error.
constexpr const char* wrongCount = "ORA-00909: invalid number of arguments";

// Every test gets its own one-row DUAL through run(), so each SELECT of a call over DUAL evaluates
// the call exactly once.
class FunctionArityTest : public EngineScratch {
protected:
    void SetUp() override {
        EngineScratch::SetUp();
        run("CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
        run("INSERT INTO DUAL (DUMMY) VALUES ('X')");
    }
};

// Repeats the one argument count times, e.g. call("NVL", 2, "7") gives "NVL(7, 7)" and count 0
// gives "NVL()".
std::string call(std::string_view name, int count, const char* argument) {
    std::string text(name);
    text += '(';
    for (int i = 0; i < count; ++i)
        text += (i ? ", " : "") + std::string(argument);
    return text + ')';
}

TEST_F(FunctionArityTest, EveryFunctionTakesItsNumbersOfArgumentsAndRefusesTheOthers) {
    // One kind fills every position of a call: null, integer, real, text, blob and date. A call
    // with an accepted count may still fail on its types, but never with the arity error.
    const char* const arguments[] = {"NULL", "7", "2.5", "'a'", "X'00FF'", "SYSDATE"};
    for (const Functions::Arity& f : Functions::arities()) {
        // A negative most means no upper bound. The max then runs the loop three past fewest. With
        // fewest 1 and most -1, counts 0..4 are tried and only 0 is refused. With fewest 2 and
        // most 3, past is 6 and counts 0, 1, 4, 5 and 6 are refused.
        const int past = std::max(f.fewest, f.most) + 3;
        for (int count = 0; count <= past; ++count) {
            const bool takes = count >= f.fewest && (f.most < 0 || count <= f.most);
            for (const char* argument : arguments) {
                const std::string query = "SELECT " + call(f.name, count, argument) + " FROM DUAL";
                const std::string message = error(query);
                if (takes)
                    EXPECT_NE(message, wrongCount) << query;
                else
                    EXPECT_EQ(message, wrongCount) << query;
            }
        }
    }
}

TEST_F(FunctionArityTest, ACallWithoutItsArgumentsIsRefusedInEveryClauseForOwnerAndUser) {
    // Gives DEMO a password so a second session can open as that user. errorOn runs each query
    // there too, so the refusal is checked for both the owner and an ordinary user.
    sql::engine::Catalog::setUserPassword(owner(), "DEMO", "demo-password");
    auto user = Session::open(path(), "DEMO", "demo-password");
    const char* const clauses[] = {
        "SELECT # FROM DUAL",
        "SELECT 1 FROM DUAL WHERE # IS NULL",
        "SELECT COUNT(*) FROM DUAL GROUP BY #",
        "SELECT COUNT(*) FROM DUAL HAVING # IS NULL",
        "SELECT DUMMY FROM DUAL ORDER BY #",
        "SELECT (SELECT # FROM DUAL) FROM DUAL",
        "SELECT NVL(#, 1) FROM DUAL",
    };
    // Each call has one argument too few or too many: none for GREATEST, LEAST, ORA_GROUP_KEY and
    // ABS, one for NVL and SUBSTR, three for ROUND.
    for (const char* function :
         {"GREATEST()", "LEAST()", "ORA_GROUP_KEY()", "NVL(1)", "SUBSTR('a')", "ABS()", "ROUND(1, 2, 3)"})
        for (const char* clause : clauses) {
            std::string query = clause;
            // The single '#' takes the call. In the last clause this nests it inside an accepted
            // call, e.g. "SELECT NVL(NVL(1), 1) FROM DUAL".
            query.replace(query.find('#'), 1, function);
            EXPECT_EQ(error(query), wrongCount) << query;
            EXPECT_EQ(errorOn(*user, query), wrongCount) << "as a user: " << query;
        }
}

TEST_F(FunctionArityTest, AStoredFunctionCalledWithAnotherNumberOfArgumentsIsRefusedAlike) {
    // One parameter N and a body that doubles it. reloadRoutines must come before the calls so the
    // owner session sees the new function.
    sql::engine::Catalog::defineRoutine(owner(), "KIRVO.F_DOBRO", sql::engine::RoutineKind::Function, {"N"},
                                        "SELECT :N * 2 FROM DUAL");
    owner().reloadRoutines();
    // The right count gives an empty error, which shows the two refusals below come from the count
    // alone.
    EXPECT_EQ(error("SELECT KIRVO.F_DOBRO(2) FROM DUAL"), "");
    EXPECT_EQ(error("SELECT KIRVO.F_DOBRO() FROM DUAL"), wrongCount);
    EXPECT_EQ(error("SELECT KIRVO.F_DOBRO(1, 2) FROM DUAL"), wrongCount);
}

}  // namespace
