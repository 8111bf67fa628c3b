// The R200 queries' optional blocks on a hand-worked stock: which boxes each filter keeps, the master rows'
// keys, and the box lists under every row holding exactly the row's CAIXAS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "tests/support/TestDatabase.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200QueryTexts.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Filter;
using tracereport::R200Queries;
using tracereport::R200RunState;

// The integer part of TestDatabase::now() is the day, so floor gives today's midnight and
// subtracting counts back whole days. For example, todayMinus(1) + 10.0 / 24 is ten o'clock
// yesterday.
double todayMinus(int daysAgo) { return std::floor(testsupport::TestDatabase::now()) - daysAgo; }

// Takes the vector by value and sorts it as text, so "0" comes first and "1010" sorts before
// "123". The expected lists are written in that order.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// One filter case: a name for the trace, a step that adjusts the filter, the run state or the
// fixture before the queries are built, and the boxes that must remain.
struct Case {
    const char* name;
    std::function<void(R200Filter&, R200RunState&, R200Fixture&)> prepare;
    std::vector<std::string> boxes;  // sorted as text
};

// These are the boxes listed under the default filter. Box 1008 shows only with a base date, and
// 1011 only when blocked production is listed, so both stay out here.
const std::vector<std::string> kInStock{"0", "1001", "1002", "1003", "1006", "1009", "1010", "123"};

// Each case runs twice, once grouped and once with addressed boxes apart, and both passes must
// list the same boxes.
TEST(R200Blocks, EachFilterKeepsTheBoxesWorkedOutByHand) {
    R200Fixture base;
    const std::vector<Case> cases{
        {"nothing but the defaults: not cancelled, shipped or blocked", [](auto&, auto&, auto&) {}, kInStock},
        {"chamber -1: boxes without chamber",
         [](R200Filter& f, auto&, auto&) { f.chamber = R200Fixture::code(-1); },
         {"1003", "123"}},
        {"chamber 1",
         [](R200Filter& f, auto&, auto&) { f.chamber = R200Fixture::code(1); },
         {"1001", "1002", "1006", "1009", "1010"}},
        {"another negative chamber switches nothing",
         [](R200Filter& f, auto&, auto&) { f.chamber = R200Fixture::code(-2); }, kInStock},
        {"contract -1: boxes without order",
         [](R200Filter& f, auto&, auto&) { f.contract = R200Fixture::code(-1); },
         {"0", "123"}},
        {"contract 1001",
         [](R200Filter& f, auto&, auto&) { f.contract = R200Fixture::code(1001); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"another negative contract switches nothing",
         [](R200Filter& f, auto&, auto&) { f.contract = R200Fixture::code(-5); }, kInStock},
        {"label \"0\" is no filter", [](R200Filter& f, auto&, auto&) { f.label.text = "0"; }, kInStock},
        {"an empty label is no filter", [](R200Filter& f, auto&, auto&) { f.label.text = ""; }, kInStock},
        {"label 123 as text", [](R200Filter& f, auto&, auto&) { f.label.text = "123"; }, {"123"}},
        {"label 0123 is another label", [](R200Filter& f, auto&, auto&) { f.label.text = "0123"; }, {}},
        {"base date T-1 10:00: labelled by then, not gone by then",
         [](R200Filter& f, R200RunState& e, auto&) {
             // The base-date case sets both the filter's flag and value and the run state's
             // vUtilizaFiltroDataBase.
             f.baseDate = true;
             f.baseDateValue = todayMinus(1) + 10.0 / 24;
             e.vUtilizaFiltroDataBase = 1;
         },
         {"0", "1008", "123"}},
        {"company 2", [](R200Filter& f, auto&, auto&) { f.company = R200Fixture::code(2); }, {"1006"}},
        {"warehouse 2", [](R200Filter& f, auto&, auto&) { f.warehouse = R200Fixture::code(2); }, {"1006"}},
        {"line 2 by its key",
         [](R200Filter& f, auto&, auto&) {
             f.productLine = R200Fixture::code(2);
             // Besides the code, the tag is set to 102, the key the case is named for; only box 0
             // lies on that line.
             f.productLine.tag = 102;
         },
         {"0"}},
        {"product 2001",
         [](R200Filter& f, auto&, auto&) {
             f.product = R200Fixture::code(2001);
             // The product is given both as a code and as productCode, and only box 0 is that
             // product.
             f.productCode = {"2001", "", 2001};
         },
         {"0"}},
        {"Desossa unticked", [](R200Filter& f, auto&, auto&) { f.deboning = false; }, {"0"}},
        {"days in stock 1 to 2",
         [](R200Filter& f, auto&, auto&) {
             // A stock age of one to two days keeps box 0 alone.
             f.stockDaysFrom = 1;
             f.stockDaysTo = 2;
         },
         {"0"}},
        {"production period T-1 to T-1, whole days",
         [](R200Filter& f, auto&, auto&) {
             // Both bounds are the same midnight, yet box 0 is kept, so the period covers the
             // whole of its last day.
             f.productionDate = true;
             f.productionDateFrom = todayMinus(1);
             f.productionDateTo = todayMinus(1);
         },
         {"0"}},
        {"slaughter period T-3 to T-1",
         [](R200Filter& f, auto&, auto&) {
             // Three days back to one day back keeps the six contract boxes and drops 0 and 123.
             f.slaughterDate = true;
             f.slaughterDateFrom = todayMinus(3);
             f.slaughterDateTo = todayMinus(1);
         },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"destination 249",
         [](R200Filter& f, auto&, auto&) { f.destination = R200Fixture::code(249); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"sales order 1001",
         [](R200Filter& f, auto&, auto&) { f.salesOrder = R200Fixture::code(1001); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"production order 1",
         [](R200Filter& f, auto&, auto&) { f.productionOrder = R200Fixture::code(1); },
         {"1001", "1002", "1003", "1006", "1009", "1010"}},
        {"pallet 7001", [](R200Filter& f, auto&, auto&) { f.pallet = R200Fixture::code(7001); }, {"1009"}},
        {"conservation 2", [](R200Filter& f, auto&, auto&) { f.conservation = R200Fixture::code(2); }, {"1010"}},
        {"only chambers available for sale",
         [](R200Filter& f, auto&, auto&) { f.onlyAvailableBoxes = true; },
         {"1001", "1002", "1003", "1006", "1009", "1010", "123"}},
        {"blocked production listed too",
         [](R200Filter& f, auto&, auto&) { f.blockedProductionBoxes = true; },
         {"0", "1001", "1002", "1003", "1006", "1009", "1010", "1011", "123"}},
        {"staged product mix",
         [](R200Filter&, R200RunState& e, R200Fixture& fx) {
             // Staging fills a list in the fixture, and the run-state flag switches its block on.
             fx.stage(4, 3);
             e.vUtilizaFiltroMixProduto = 1;
         },
         {"0"}},
        {"staged SIF list",
         [](R200Filter&, R200RunState& e, R200Fixture& fx) {
             fx.stage(2, 1751);
             e.vUtilizaFiltroSIF = 1;
         },
         {"0"}},
    };
    for (const Case& testCase : cases) {
        for (bool separately : {false, true}) {
            SCOPED_TRACE(std::string(testCase.name) + (separately ? ", addressed apart" : ""));
            // Clearing here drops whatever an earlier case staged, so a mix or SIF list never
            // leaks into the next case.
            base.clearLists();
            // A fresh open filter for each pass keeps one case's changes from carrying over to the
            // next.
            R200Filter filter = R200Fixture::openFilter();
            // Every pass uses report option 0, so only the case's own change and the
            // addressed-apart switch vary.
            filter.reportOption = 0;
            filter.groupAddressed = separately;
            R200RunState runState;
            testCase.prepare(filter, runState, base);
            // The queries are built after prepare, so they see the case's filter and run state.
            // listedBoxes then gathers the boxes under every master row.
            R200Queries queries(filter, runState);
            queries.openMaster();
            EXPECT_EQ(sorted(R200Fixture::listedBoxes(queries, separately)), testCase.boxes);
        }
    }
}

// The master's rows: a row per key, the extra keys (label date, habilitation) apart.
TEST(R200Blocks, MasterRowsCarryTheirKeysAndTotals) {
    // With the default filter the master has seven rows; each line joins ten of its fields with
    // "|".
    R200Fixture base;
    R200Filter filter = R200Fixture::openFilter();
    R200RunState runState;
    R200Queries queries(filter, runState);
    sql::Query& m = queries.openMaster();
    std::vector<std::string> lines;
    for (m.first(); !m.eof(); m.next())
        lines.push_back(m.fieldByName("DESCRICAO_LINHA").asString() + "|" + m.fieldByName("DESCRICAO_PAIS").asString() +
                        "|" + m.fieldByName("CODIGO_PRODUTO").asString() + "|" +
                        m.fieldByName("RASTREABILIDADE").asString() + "|" + m.fieldByName("CODIGO_SIF").asString() +
                        "|" + m.fieldByName("HABILITACAO").asString() + "|" +
                        m.fieldByName("DESCRICAO_CAMARA").asString() + "|" + m.fieldByName("CAIXAS").asString() + "|" +
                        m.fieldByName("PESO").asString() + "|" + m.fieldByName("P_EMPRESA").asString());
    // Sorting both sides makes the check ignore row order. Rows that differ only in HABILITACAO
    // (UE against CHN) or in chamber stay apart, and the row with CAIXAS 2 sums PESO 21.
    EXPECT_EQ(sorted(lines),
              sorted({
                  "1 BOVINOS| Mercado Interno|0101|-|226|M.I.| |1|9|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|UE|1 RESFRIADOS|2|21|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|UE| |1|12|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|CHN|1 RESFRIADOS|1|13|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.012.345|226|UE|1 RESFRIADOS|1|14|(0) - Todas ",
                  "1 BOVINOS|249 ESTADOS UNIDOS|0101|240.117.099.999|226|UE|1 RESFRIADOS|1|8|(0) - Todas ",
                  "2 MIUDOS| Mercado Interno|2001|-|1751|M.I.|2 BLOQUEIO|1|5|(0) - Todas ",
              }));
}

// SIF by raw-material origin: the row shows the item's SIF and its list still holds its own box.
TEST(R200Blocks, SifByOriginListsTheRowsOwnBoxes) {
    R200Fixture base;
    R200Filter filter = R200Fixture::openFilter();
    filter.reportOption = 0;
    // sifSource 1 takes the SIF from the raw material's origin; exactly one row then shows 4567.
    filter.sifSource = 1;
    R200RunState runState;
    R200Queries queries(filter, runState);
    sql::Query& m = queries.openMaster();
    int withOrigin = 0;
    for (m.first(); !m.eof(); m.next())
        if (m.fieldByName("CODIGO_SIF").asString() == "4567") {
            ++withOrigin;
            // The analytic list is reopened while the master sits on that row, and it must hold
            // box 1006 alone.
            R200Queries::reopen(queries.analytic(false));
            ASSERT_EQ(queries.analytic(false).recordCount(), 1);
            EXPECT_EQ(queries.analytic(false).fieldByName("NUMERO_CAIXA").asString(), "1006");
        }
    EXPECT_EQ(withOrigin, 1);
    // Across all rows the listing is still kInStock: taking the SIF from origin moves no box in or
    // out.
    EXPECT_EQ(sorted(R200Fixture::listedBoxes(queries, false)), kInStock);
}

// By slaughter sequence: the chamber gives way to the sequence, in the key and in the printed column.
TEST(R200Blocks, BySlaughterSequenceTheSequenceTakesTheChambersPlace) {
    R200Fixture base;
    R200Filter filter = R200Fixture::openFilter();
    // Report option 2 with contract 1001 keys the rows by slaughter sequence. Six boxes fall into
    // five rows, CODIGO_CAMARA comes back empty and DESCRICAO_CAMARA carries the sequence.
    filter.reportOption = 2;
    filter.contract = R200Fixture::code(1001);
    R200RunState runState;
    R200Queries queries(filter, runState);
    sql::Query& m = queries.openMaster();
    std::vector<std::string> lines;
    for (m.first(); !m.eof(); m.next())
        lines.push_back(m.fieldByName("DESCRICAO_CAMARA").asString() + "|" + m.fieldByName("CODIGO_CAMARA").asString() +
                        "|" + m.fieldByName("CAIXAS").asString());
    // 1001 and 1002 (sequence 15) make one row; 1003 (16), 1009 (other habilitation), 1010 (other label
    // day) and 1006 (other trace code) their own.
    EXPECT_EQ(sorted(lines), sorted({"15||2", "16||1", "15||1", "15||1", "7||1"}));
}

// Every block of each query is switched off before the open: a second open with fewer filters forgets the
// first one's blocks.
TEST(R200Blocks, AnOpenDependsOnlyOnTheFilterOfThatOpen) {
    R200Fixture base;
    R200Filter filter = R200Fixture::openFilter();
    R200RunState runState;
    // The queries are built once and the filter is changed between opens; the two counts show that
    // each open reads the filter as it stands at that moment.
    R200Queries queries(filter, runState);
    filter.label.text = "123";
    filter.chamber = R200Fixture::code(-1);
    // Label 123 with chamber -1 leaves one row, because box 123 has no chamber.
    EXPECT_EQ(queries.openMaster().recordCount(), 1);
    filter.label.text = "0";
    filter.chamber = R200Fixture::code(0);
    // Label "0" and chamber 0 are no filter, so the seven default rows return.
    EXPECT_EQ(queries.openMaster().recordCount(), 7);
    const std::string text = queries.master().sqlText();
    for (const std::string& block : tracereport::R200QueryTexts::masterBlocks()) {
        const bool on = text.find("/*" + block + "(I)*/") != std::string::npos;
        const bool expected = block == "P_CANCELADO" || block == "P_EXPEDIDO" || block == "P_BLOQUEADO";
        EXPECT_EQ(on, expected) << block;
    }
}

}  // namespace
