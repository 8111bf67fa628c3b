// The box lists the report prints are fetched one product at a time and handed out by the master row's keys:
// for every master row they hold exactly the rows, in the order and with the columns, that the list's own
// query finds on that row, on the demo and on the hand-worked stock, under several filters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "tests/support/TestDatabase.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Boxes.h"
#include "tracereport/R200Queries.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Filter;
using tracereport::R200Queries;
using tracereport::R200RunState;

struct Case {
    const char* name;
    std::function<void(R200Filter&, R200RunState&)> prepare;
};

// Every master row of the filter, both lists whether the report shows them or not: the walked list against
// the list's own query (the first ownRows rows take that query themselves). Returns how many boxes the
// lists held.
int compareWithTheRowsQuery(const Case& testCase, int ownRows = 0) {
    R200Filter filter = R200Fixture::openFilter();
    filter.reportOption = 0;
    filter.blockedProductionBoxes = true;
    R200RunState runState;
    testCase.prepare(filter, runState);
    R200Queries queries(filter, runState);
    queries.setOwnRows(ownRows);
    sql::Query& master = queries.openMaster();
    int boxes = 0;
    for (master.first(); !master.eof(); master.next()) {
        for (bool addressed : {false, true}) {
            SCOPED_TRACE(std::string(addressed ? "addressed" : "first") + " list of the row of product " +
                         master.fieldByName("CODIGO_PRODUTO").asString() + " produced " +
                         master.fieldByName("DATA_PRODUCAO").asString() + " chamber " +
                         master.fieldByName("CODIGO_CAMARA").asString() + " trace " +
                         master.fieldByName("RASTREABILIDADE_ORIGINAL").asString());
            sql::Query& own = queries.analytic(addressed);
            R200Queries::reopen(own);
            queries.showBoxes(addressed);
            sql::Dataset& list = queries.list(addressed);
            EXPECT_TRUE(list.active());
            EXPECT_EQ(list.recNo(), own.recNo());
            if (list.recordCount() != own.recordCount()) {
                ADD_FAILURE() << list.recordCount() << " boxes walked, " << own.recordCount() << " by the query";
                continue;
            }
            if (own.isEmpty())
                continue;
            EXPECT_EQ(list.fieldCount(), own.fieldCount());
            for (int c = 0; c < own.fieldCount() && c < list.fieldCount(); ++c) {
                EXPECT_EQ(list.field(c).fieldName(), own.field(c).fieldName());
                EXPECT_EQ(list.field(c).dataType(), own.field(c).dataType()) << own.field(c).fieldName();
                for (int r = 0; r < own.recordCount(); ++r)
                    EXPECT_TRUE(list.valueAt(r, c) == own.valueAt(r, c))
                        << own.field(c).fieldName() << " of box " << r << ": " << list.valueAt(r, c).toString()
                        << " walked, " << own.valueAt(r, c).toString() << " by the query";
            }
            boxes += own.recordCount();
        }
    }
    return boxes;
}

void baseDate(R200Filter& f, R200RunState& e, double when) {
    f.baseDate = true;
    f.baseDateValue = when;
    e.vUtilizaFiltroDataBase = 1;
}

TEST(R200Boxes, OnTheHandWorkedStockTheWalkedListsAreTheRowsQueries) {
    R200Fixture base;
    const double today = std::floor(testsupport::TestDatabase::now());
    const Case cases[] = {
        {"first list alone", [](R200Filter&, R200RunState&) {}},
        {"addressed apart", [](R200Filter& f, R200RunState&) { f.groupAddressed = true; }},
        {"SIF of the raw material, apart",
         [](R200Filter& f, R200RunState&) {
             f.sifSource = 1;
             f.groupAddressed = true;
         }},
        {"base date yesterday", [today](R200Filter& f, R200RunState& e) { baseDate(f, e, today - 1 + 0.5); }},
        {"slaughter sequence (no chamber on the rows)", [](R200Filter& f, R200RunState&) { f.reportOption = 2; }},
        {"production period, apart",
         [today](R200Filter& f, R200RunState&) {
             f.groupAddressed = true;
             f.productionDate = true;
             f.productionDateFrom = today - 1;
             f.productionDateTo = today;
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_GT(compareWithTheRowsQuery(testCase), 0);
    }
}

TEST(R200Boxes, OnTheDemoTheWalkedListsAreTheRowsQueries) {
    const r200test::R200Demo demo("caixas", 1000);
    const double now = core::Now();
    const Case cases[] = {
        {"first list alone", [](R200Filter&, R200RunState&) {}},
        {"addressed apart", [](R200Filter& f, R200RunState&) { f.groupAddressed = true; }},
        {"SIF of the raw material", [](R200Filter& f, R200RunState&) { f.sifSource = 1; }},
        {"SIF of the raw material, apart",
         [](R200Filter& f, R200RunState&) {
             f.sifSource = 1;
             f.groupAddressed = true;
         }},
        {"base date a week ago, apart",
         [now](R200Filter& f, R200RunState& e) {
             f.groupAddressed = true;
             baseDate(f, e, now - 7);
         }},
        {"slaughter sequence", [](R200Filter& f, R200RunState&) { f.reportOption = 2; }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_GT(compareWithTheRowsQuery(testCase), 100);
    }
    SCOPED_TRACE("the first rows by their own queries, the others walked");
    EXPECT_GT(compareWithTheRowsQuery(cases[1], R200Queries::kOwnRows), 100);
}

// A master row without a product line has no line condition in its list's own query, which the keys do not
// model: the walk hands it back to that query.
TEST(R200Boxes, ARowWithoutLineIsLeftToTheListsOwnQuery) {
    const auto line = [](core::Variant sequencialLinha) {
        tracereport::R200BoxListRows master;
        tracereport::R200BoxListRows::Columns columns;
        std::vector<core::Variant> values;
        for (const char* field :
             {"SEQUENCIAL_PRODUTO", "DATA_PRODUCAO", "DATA_VALIDADE", "DATA_ETIQUETA", "CODIGO_SIF", "HABILITACAO",
              "CODIGO_CAMARA", "RASTREABILIDADE_ORIGINAL", "CODIGO_PAIS", "DATA_ABATE"}) {
            columns.emplace_back(field, sql::FieldType::Float);
            values.emplace_back(1.0);
        }
        columns.emplace_back("SEQUENCIAL_LINHA", sql::FieldType::Float);
        values.push_back(std::move(sequencialLinha));
        master.show(columns, {values});
        tracereport::R200Boxes boxes;
        tracereport::R200BoxListRows list;
        return boxes.show(master, list) && list.active() && list.isEmpty();
    };
    EXPECT_TRUE(line(core::Variant(1.0)));
    EXPECT_FALSE(line(core::Variant::null()));
}

}  // namespace
