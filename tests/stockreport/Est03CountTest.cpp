// For every grouping and both ways of listing addressed labels, on the hand-worked stock and on the
// demo data: every summary row's CAIXAS equals the labels its box lists hold, and the groupings that
// take every label count the stock total of grouping 0 and list the same labels.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "host/demo/DemoBuilder.h"
#include "stockreport/Est03Queries.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using est03test::Est03Fixture;
using stockreport::Est03Filter;
using stockreport::Est03Queries;
using stockreport::Est03RunState;

const double kToday = std::floor(testsupport::TestDatabase::now());

// Groupings that take a label only through a join of their own: the slaughter class (weighed,
// classified carcasses) and the separation lot (labels produced from a lot's pre-label).
bool partial(int grouping) { return grouping == 11 || grouping == 13; }

int64_t total(Est03Queries& queries, int grouping) {
    sql::Query& q = queries.openSummary(grouping);
    int64_t sum = 0;
    for (q.first(); !q.eof(); q.next())
        sum += q.fieldByName("CAIXAS").asInteger();
    return sum;
}

struct FilterCase {
    const char* name;
    Est03Filter filter;
    Est03RunState runState;
};

std::vector<FilterCase> filterCases() {
    std::vector<FilterCase> r;
    r.push_back({"every label", Est03Fixture::openFilter(), {}});
    FilterCase base{"Data Base T-5 12:00", Est03Fixture::openFilter(), {}};
    base.filter.baseDate = true;
    base.filter.baseDateValue = kToday - 5 + 0.5;
    base.runState.vUtilizaFiltroDataBase = 1;
    r.push_back(base);
    FilterCase tendal{"Tendal alone, no blocked production", Est03Fixture::openFilter(), {}};
    tendal.filter.deboning = tendal.filter.offal = tendal.filter.byProduct = false;
    tendal.filter.blockedProduction = 1;
    r.push_back(tendal);
    return r;
}

void checkEveryBreak() {
    for (FilterCase& f : filterCases()) {
        for (bool separately : {false, true}) {
            f.filter.groupAddressed = separately;
            Est03Queries queries(f.filter, f.runState);
            f.filter.grouping = 0;
            const std::set<int64_t> all = Est03Fixture::listedIds(queries, 0, separately);
            const int64_t stock = total(queries, 0);
            ASSERT_EQ(static_cast<int64_t>(all.size()), stock) << f.name;
            for (int grouping = 1; grouping <= 15; ++grouping) {
                if (grouping == 14)
                    continue;  // no box lists: its own detail layout
                SCOPED_TRACE(std::string(f.name) + ", break " + std::to_string(grouping) +
                             (separately ? ", addressed apart" : ""));
                f.filter.grouping = grouping;
                const std::set<int64_t> ids = Est03Fixture::listedIds(queries, grouping, separately);
                const int64_t sum = total(queries, grouping);
                if (partial(grouping)) {
                    EXPECT_LE(sum, stock);
                    EXPECT_TRUE(std::includes(all.begin(), all.end(), ids.begin(), ids.end()));
                    continue;
                }
                EXPECT_EQ(sum, stock);
                // The family-and-group grouping's addressed list selects no label id.
                if (!(grouping == 9 && separately)) {
                    EXPECT_EQ(ids, all);
                }
            }
        }
    }
}

TEST(Est03Count, EveryRowCountsItsListsOnTheFixture) {
    Est03Fixture fixture;
    checkEveryBreak();
}

// Labels of one product need not share their material or their line: one box of 0101 is made of a
// material of another group, and another, produced the day of a third, is booked on another line. Each
// row of the family-and-group, conservation-type and date groupings lists exactly its own boxes.
TEST(Est03Count, EveryRowCountsItsListsWhenAProductsLabelsDifferInMaterialAndLine) {
    Est03Fixture fixture;
    sql::engine::Session& owner = fixture.db().owner();
    owner.execute("UPDATE KIRVO.V_POSICAO_ETIQUETA SET CODIGO_MATERIAL = 3 WHERE ID = 1");
    owner.execute(
        "UPDATE KIRVO.V_POSICAO_ETIQUETA SET SEQUENCIAL_LINHA = 102, "
        "DATA_PRODUCAO = (SELECT E.DATA_PRODUCAO FROM KIRVO.V_POSICAO_ETIQUETA E WHERE E.ID = 2), "
        "DATA_ETIQUETA = (SELECT E.DATA_ETIQUETA FROM KIRVO.V_POSICAO_ETIQUETA E WHERE E.ID = 2) WHERE ID = 12");
    Est03Filter filter = Est03Fixture::openFilter();
    Est03RunState runState;
    Est03Queries queries(filter, runState);
    // Product 0101's rows: its five production days, the fourth two lines on one day; two groups.
    const std::pair<int, int> lines[] = {{2, 5}, {3, 5}, {9, 2}};
    for (const auto& [grouping, expected] : lines) {
        SCOPED_TRACE("break " + std::to_string(grouping));
        filter.grouping = grouping;
        sql::Query& summary = queries.openSummary(grouping);
        int productRows = 0;
        for (summary.first(); !summary.eof(); summary.next())
            if (summary.fieldByName("SEQUENCIAL_PRODUTO").asInteger() == 1)
                ++productRows;
        EXPECT_EQ(productRows, expected);
    }
    checkEveryBreak();
}

TEST(Est03Count, EveryRowCountsItsListsOnTheDemoData) {
    std::string folder = (std::filesystem::temp_directory_path() / "kirvo-est03-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
    {
        const std::string path = folder + "/demo.db";
        host::DemoOptions options;
        options.today = kToday;
        options.labels = 400;
        host::buildDemo(path, options);
        auto session = sql::engine::Session::openAsOwner(path);
        testsupport::TestDatabase::pinClock(*session);
        sql::Database database("Data_Base");
        database.adoptHandle(session->handle());
        checkEveryBreak();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
