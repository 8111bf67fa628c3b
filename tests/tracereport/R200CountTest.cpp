// On the demo database, in the analytic option, the box lists under every master row together hold exactly
// the row's CAIXAS, addressed labels apart or not, whichever SIF the rows show.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/sql/Field.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Queries.h"

namespace {

using tracereport::R200Filter;
using tracereport::R200Queries;
using tracereport::R200RunState;

TEST(R200Count, OnTheDemoEveryRowsListsHoldItsBoxes) {
    const r200test::R200Demo demo("contagem", 1000);
    for (int sifSource : {0, 1}) {
        for (bool separately : {false, true}) {
            SCOPED_TRACE("SIF by " + std::string(sifSource ? "origin" : "packing") + (separately ? ", apart" : ""));
            R200Filter filter = r200test::R200Fixture::openFilter();
            filter.reportOption = 0;
            filter.sifSource = sifSource;
            filter.groupAddressed = separately;
            filter.blockedProductionBoxes = true;
            R200RunState runState;
            R200Queries queries(filter, runState);
            sql::Query& master = queries.openMaster();
            ASSERT_GT(master.recordCount(), 10);
            double boxes = 0;
            for (master.first(); !master.eof(); master.next())
                boxes += master.fieldByName("CAIXAS").asFloat();
            const auto listed = r200test::R200Fixture::listedBoxes(queries, separately);
            EXPECT_EQ(static_cast<double>(listed.size()), boxes);
            EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size())
                << "a box listed under two rows";
        }
    }
}

}  // namespace
