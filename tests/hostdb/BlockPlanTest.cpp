/*
 * Tests BlockPlan against SwitchTextBlocks. A plan gathers the blocks to switch on and the
 * parameter values to set. Its apply rewrites a query's text by switching every listed block off
 * and then the planned ones on, and only then sets the values whose parameters the new text has.
 * Each test compares the plan's text with the two plain switches, and checks the parameter names
 * and values that result.
 */
#include <gtest/gtest.h>

#include "hostdb/BlockPlan.h"
#include "hostdb/SqlBlocks.h"
#include "platform/sql/Query.h"

using hostdb::BlockPlan;
using hostdb::SwitchTextBlocks;

namespace {

// The base text has one parameter outside any block, P_EMPRESA, and three blocks, each between its
// (I) and (F) markers; SEM_CAMARA's block has no parameter.
const std::string kBase =
    "SELECT * FROM V WHERE V.E = :P_EMPRESA\r\n"
    "/*P_LINHA(I)*/ AND V.L = :P_LINHA /*P_LINHA(F)*/\r\n"
    "/*P_CAMARA(I)*/ AND V.C = :P_CAMARA /*P_CAMARA(F)*/\r\n"
    "/*SEM_CAMARA(I)*/ AND V.C IS NULL /*SEM_CAMARA(F)*/\r\n";
// The names apply switches off before switching the plan's blocks on.
const std::vector<std::string> kBlocks = {"P_LINHA", "P_CAMARA", "SEM_CAMARA"};

// The expected text: first every block off, then the given ones on, both with the same escape.
std::string twoSwitches(const std::string& text, const std::vector<std::string>& on, const std::string& escape) {
    return SwitchTextBlocks(SwitchTextBlocks(text, kBlocks, false, escape), on, true, escape);
}

std::vector<std::string> paramNames(sql::Query& query) {
    std::vector<std::string> names;
    for (int i = 0; i < query.paramCount(); ++i)
        names.push_back(query.param(i).name());
    return names;
}

}  // namespace

// Whatever the query went through before, a plan gives the text of switching every block off and the
// planned ones on, and the parameters of exactly that text.
TEST(BlockPlan, TextIsTheOffThenOnSwitchWhateverCameBefore) {
    // Example: "two blocks" turns on SEM_CAMARA and P_LINHA; SEM_CAMARA brings no parameter, so
    // only P_EMPRESA and P_LINHA are expected.
    struct Case {
        const char* name;
        std::vector<std::string> on;
        std::vector<std::string> params;
    } cases[] = {
        {"nothing on", {}, {"P_EMPRESA"}},
        {"one block", {"P_CAMARA"}, {"P_EMPRESA", "P_CAMARA"}},
        {"two blocks", {"SEM_CAMARA", "P_LINHA"}, {"P_EMPRESA", "P_LINHA"}},
        {"a name twice", {"P_LINHA", "P_LINHA"}, {"P_EMPRESA", "P_LINHA"}},
        {"a name the text lacks", {"P_OUTRO", "P_CAMARA"}, {"P_EMPRESA", "P_CAMARA"}},
        {"nothing on again", {}, {"P_EMPRESA"}},
    };
    // "::" is also the escape apply uses when none is given, as the last test shows.
    for (const std::string escape : {"::", "**"}) {
        sql::Query query{"Data_Base"};
        query.setSqlText(kBase);
        // Two rounds on one query, so each case starts from the text the previous case left. The
        // expectation is still built from kBase, so apply's result must not depend on earlier
        // switching.
        for (int round = 0; round < 2; ++round)
            for (const auto& c : cases) {
                BlockPlan plan;
                for (const auto& block : c.on)
                    plan.switchOn(block);
                plan.apply(query, kBlocks, escape);
                EXPECT_EQ(query.sqlText(), twoSwitches(kBase, c.on, escape)) << c.name << " " << escape;
                EXPECT_EQ(paramNames(query), c.params) << c.name << " " << escape;
            }
    }
}

// Values are kept until apply. A later set of the same name replaces an earlier one (3.0 wins over
// 1.0). P_EMPRESA, set on the query itself, keeps its integer 5 through the rewrite.
TEST(BlockPlan, SetsParametersAfterSwitchingAndSkipsThoseOfBlocksOff) {
    sql::Query query{"Data_Base"};
    query.setSqlText(kBase);
    query.paramByName("P_EMPRESA").setAsInteger(5);
    BlockPlan plan;
    plan.switchOn("P_LINHA");
    plan.set("P_LINHA", core::Variant(1.0));
    plan.set("P_CAMARA", core::Variant(2.0));  // its block stays off: no such parameter
    plan.set("P_LINHA", core::Variant(3.0));
    plan.apply(query, kBlocks);
    EXPECT_EQ(paramNames(query), (std::vector<std::string>{"P_EMPRESA", "P_LINHA"}));
    EXPECT_EQ(query.paramByName("P_LINHA").value(), core::Variant(3.0));
    EXPECT_EQ(query.paramByName("P_EMPRESA").value(), core::Variant::integer(5, core::varInteger));
}

// Withdrawing one name removes both of its switchOn calls and leaves the other block's.
TEST(BlockPlan, WithdrawTakesBackEverySwitchOfThatBlock) {
    BlockPlan plan;
    plan.switchOn("P_CAMARA");
    plan.switchOn("P_LINHA");
    plan.switchOn("P_CAMARA");
    plan.withdraw("P_CAMARA");
    EXPECT_EQ(plan.blocksOn(), std::vector<std::string>{"P_LINHA"});
    sql::Query query{"Data_Base"};
    query.setSqlText(kBase);
    plan.apply(query, kBlocks);
    EXPECT_EQ(query.sqlText(), twoSwitches(kBase, {"P_LINHA"}, "::"));
}
