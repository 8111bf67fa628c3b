// The optional blocks of the stock queries, each switched by its handler from a filter value: which
// labels of the hand-worked fixture (Est03Fixture.h) the report then lists, and the summary texts
// and captions the blocks and keys produce.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Exceptions.h"
#include "stockreport/Est03Queries.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using est03test::Est03Fixture;
using stockreport::Est03Filter;
using stockreport::Est03Queries;
using stockreport::Est03RunState;
using Ids = std::set<int64_t>;

// The current test-database time floored to whole days, so kToday - 2 is midnight two days back
// and kToday - 2 + 0.5 is noon of that day; every date filter below is built in day units from
// this value.
const double kToday = std::floor(testsupport::TestDatabase::now());

// One table row: a name printed on failure, a callback that fills in the filter, the run state or
// the fixture's staged lists, and the label ids grouping 0 must then list.
struct Case {
    const char* name;
    // Every callback takes all three objects; a case that needs fewer takes the rest as auto& and
    // leaves them alone.
    std::function<void(Est03Filter&, Est03RunState&, Est03Fixture&)> prepare;
    // A std::set, so the comparison ignores the order in which the report lists its labels.
    Ids expected;
};

// Without filters grouping 0 lists every box in stock and the carcass released into it and not out:
// 4 is cancelled, 5 shipped, 10 released out, 11 not released in.
const Ids kAll = {1, 2, 3, 6, 7, 8, 9, 12, 13};

// Each case runs twice against one shared fixture, with addressed labels listed together and
// apart; both runs must give the same ids.
TEST(Est03Blocks, EachCommonBlockKeepsTheLabelsOfItsFilter) {
    const Case cases[] = {
        {"no filter", [](auto&, auto&, auto&) {}, kAll},
        {"company 2",
         [](Est03Filter& f, auto&, auto&) {
             // Company 2 holds only label 3 of the fixture's stock.
             f.company.text = "2";
             f.company.value = 2;
         },
         {3}},
        {"line 2 (internal key 102)",
         [](Est03Filter& f, Est03RunState& e, auto&) {
             // The line block needs the typed code in the filter and the internal key in the run
             // state; label 6 is the only one on key 102.
             f.line = "2";
             e.v_sequencialLinha = 102;
         },
         {6}},
        {"contract 1001",
         [](Est03Filter& f, auto&, auto&) {
             f.contract.text = "1001";
             f.contract.value = 1001;
         },
         {1}},
        {"contract -1: no sales order",
         [](Est03Filter& f, auto&, auto&) {
             // Contract -1 keeps the labels without a sales order: kAll minus 1 (contract 1001),
             // 12 and 13 leaves 2, 3, 6, 7, 8 and 9.
             f.contract.text = "-1";
             f.contract.value = -1;
         },
         {2, 3, 6, 7, 8, 9}},
        {"contract -2 switches neither block",
         [](Est03Filter& f, auto&, auto&) {
             // No block is switched, so the list equals kAll.
             f.contract.text = "-2";
             f.contract.value = -2;
         },
         kAll},
        {"room code 1 (id 11)",
         [](Est03Filter& f, auto&, auto&) {
             // The filter takes the room code; the case name gives the id 11 it stands for, which
             // holds labels 1, 9 and 13.
             f.chamber.text = "1";
             f.chamber.value = 1;
         },
         {1, 9, 13}},
        {"room -1: outside any room",
         [](Est03Filter& f, auto&, auto&) {
             // kAll minus room 1's labels leaves 2, 3, 6, 7, 8 and 12; label 3 also drops out, so
             // it sits in another room.
             f.chamber.text = "-1";
             f.chamber.value = -1;
         },
         {2, 6, 7, 8, 12}},
        {"production period T-2 to T-1",
         [](Est03Filter& f, auto&, auto&) {
             // Both bounds cover whole days: T-2 and T-1 keep 6, 7, 8 and 13.
             f.productionPeriod = true;
             f.startDate = kToday - 2;
             f.endDate = kToday - 1;
         },
         {6, 7, 8, 13}},
        {"production period today: the carcass of 14:00 counts",
         [](Est03Filter& f, auto&, auto&) {
             // With start and end both today, the end bound must reach past midnight for the
             // carcass made at 14:00 to count.
             f.productionPeriod = true;
             f.startDate = f.endDate = kToday;
         },
         {1, 9}},
        {"packaging period today",
         [](Est03Filter& f, auto&, auto&) {
             // Packaging dates give the same one-day window and the same labels 1 and 9 as
             // production today.
             f.packingPeriod = true;
             f.packingStartDate = f.packingEndDate = kToday;
         },
         {1, 9}},
        {"storage location 2",
         [](Est03Filter& f, auto&, auto&) {
             f.warehouse.text = "2";
             f.warehouse.value = 2;
         },
         {3}},
        {"movement kind TRF",
         [](auto&, Est03RunState& e, Est03Fixture& x) {
             // The run-state flag switches the block on, and the value staged in the fixture is
             // what it matches; only label 6 passes.
             e.vUtilizaFiltroEspecieMovimento = 1;
             x.stage(3, "TRF");
         },
         {6}},
        {"product mix of 2001 and 3001",
         [](auto&, Est03RunState& e, Est03Fixture& x) {
             // Both staged values form one mix list; only label 6 matches it.
             e.vUtilizaFiltroMixProduto = 1;
             x.stage(4, 3);
             x.stage(4, 4);
         },
         {6}},
        {"SIF list 1751",
         [](auto&, Est03RunState& e, Est03Fixture& x) {
             e.vUtilizaFiltroSIF = 1;
             x.stage(2, 1751);
         },
         {6}},
        {"SIF filter with an empty list", [](auto&, Est03RunState& e, auto&) { e.vUtilizaFiltroSIF = 1; }, {}},
        // In stock at T-2 12:00: labelled by then and not gone; cancelled and shipped count, carcasses
        // whatever their release flags.
        {"Data Base T-2 12:00",
         [](Est03Filter& f, Est03RunState& e, auto&) {
             // The tick alone is not enough: the run-state flag below must also be set for the
             // date to apply.
             f.baseDate = true;
             f.baseDateValue = kToday - 2 + 0.5;
             // Without this flag, as the next case shows, the tick brings back cancelled 4 and
             // shipped 5 but cuts nothing by date, so today's 1 and 9 stay.
             e.vUtilizaFiltroDataBase = 1;
         },
         {2, 3, 5, 6, 10, 11, 12}},
        {"Data Base ticked but not in use: cancelled and shipped come back",
         [](Est03Filter& f, auto&, auto&) { f.baseDate = true; },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}},
        {"conservation type 2",
         [](Est03Filter& f, auto&, auto&) {
             // Conservation type 2 keeps label 12 only.
             f.conservation.text = "2";
             f.conservation.value = 2;
         },
         {12}},
        {"only rooms available for sale",
         [](Est03Filter& f, auto&, auto&) { f.onlyAvailableBoxes = true; },
         {1, 2, 6, 7, 8, 9, 12, 13}},
        {"blocked production left out",
         [](Est03Filter& f, auto&, auto&) { f.blockedProduction = 1; },
         {1, 2, 3, 7, 8, 9, 12, 13}},
        {"blocked production only", [](Est03Filter& f, auto&, auto&) { f.blockedProduction = 2; }, {6}},
        {"product by its stored code 0101 (typed 101)",
         [](Est03Filter& f, auto&, auto&) {
             // The product is typed as 101 but stored as 0101; the value carries the typed text,
             // the stored text and the number.
             f.product = "101";
             f.storedProductCode = {"101", "0101", 101};
         },
         {1, 2, 3, 12, 13}},
        {"product 9",
         [](Est03Filter& f, auto&, auto&) {
             f.product = "9";
             f.storedProductCode = {"9", "9", 9};
         },
         {7, 8}},
        {"days in stock 0 to 0",
         [](Est03Filter& f, auto&, auto&) {
             // Only an upper bound of 0 days: the labels made today, 1 and 9.
             f.stockDaysTo = "0";
             f.maximumDays = 0;
         },
         {1, 9}},
        {"days in stock 1 to 2",
         [](Est03Filter& f, auto&, auto&) {
             // The same four labels as the production period T-2 to T-1, the days counted back
             // from today.
             f.stockDaysFrom = "1";
             f.stockDaysTo = "2";
             f.minimumDays = 1;
             f.maximumDays = 2;
         },
         {6, 7, 8, 13}},
        {"Tendal clear: no carcass", [](Est03Filter& f, auto&, auto&) { f.tendal = false; }, {1, 2, 3, 6, 12, 13}},
        {"Desossa alone",
         [](Est03Filter& f, auto&, auto&) { f.tendal = f.offal = f.byProduct = false; },
         {1, 2, 3, 12, 13}},
    };
    // One fixture for all cases; clearLists before each run keeps lists staged by an earlier case
    // out of the next.
    Est03Fixture fixture;
    for (const Case& testCase : cases) {
        for (bool separately : {false, true}) {
            fixture.clearLists();
            // A fresh filter and run state per run, so no setting of an earlier case carries over.
            Est03Filter filter = Est03Fixture::openFilter();
            filter.groupAddressed = separately;
            Est03RunState runState;
            testCase.prepare(filter, runState, fixture);
            Est03Queries queries(filter, runState);
            // The second argument picks grouping 0, the third the same addressed-apart choice
            // given to the filter.
            EXPECT_EQ(Est03Fixture::listedIds(queries, 0, separately), testCase.expected)
                << testCase.name << (separately ? ", addressed labels apart" : "");
        }
    }
}

// A filter value opened through grouping 0, the summary rows as "key|CAIXAS|PESO|MEDIA".
class Est03Summaries : public ::testing::Test {
protected:
    // Members are built in declaration order, so filter_ and runState_ exist before queries_ is
    // built from them; the tests change filter_ afterwards and read the change back through
    // queries_.
    Est03Summaries() : filter_(Est03Fixture::openFilter()), queries_(filter_, runState_) {}

    // Opens the summary of a grouping and joins the named columns of each row with "|", one string
    // per row in query order, numbers as the fields print them (60,5 with a comma).
    std::vector<std::string> rowTexts(int grouping, const std::vector<std::string>& columns) {
        sql::Query& q = queries_.openSummary(grouping);
        std::vector<std::string> r;
        for (q.first(); !q.eof(); q.next()) {
            std::string line;
            for (size_t i = 0; i < columns.size(); ++i)
                line += (i ? "|" : "") + q.fieldByName(columns[i]).asString();
            r.push_back(line);
        }
        return r;
    }

    // Declared first, so the fixture is built before the filter and the queries.
    Est03Fixture fixture_;
    Est03Filter filter_;
    Est03RunState runState_;
    Est03Queries queries_;
};

// With no company the caption reads "(0) - Todas " on every row; 0101's 55 kg over 5 boxes
// averages 11, product 9's 121 kg over 2 boxes 60,5.
TEST_F(Est03Summaries, CompanyCaptionAndFractionalAverage) {
    // 0101 in line 1: 10, 12, 11, 13 and 9 kg, integral weights with a fractional average.
    EXPECT_EQ(rowTexts(0, {"DESCRICAO_LINHA", "CODIGO_PRODUTO", "CAIXAS", "PESO", "MEDIA", "P_EMPRESA"}),
              (std::vector<std::string>{"1 BOVINOS|5|1|120|120|(0) - Todas ", "1 BOVINOS|9|2|121|60,5|(0) - Todas ",
                                        "1 BOVINOS|101|5|55|11|(0) - Todas ", "2 MIUDOS|3001|1|7|7|(0) - Todas "}));
    // A company code shows zero-padded to two digits in the caption.
    filter_.company.text = "1";
    filter_.company.value = 1;
    EXPECT_EQ(rowTexts(0, {"CODIGO_PRODUTO", "CAIXAS", "P_EMPRESA"}).back(), "3001|1|( 01) - KIRVO ALIMENTOS");
    filter_.company.text = "2";
    filter_.company.value = 2;
    // Company 2 and alphabetical order: a single row, label 3's one box of 11 kg.
    filter_.sortOrder = 1;
    EXPECT_EQ(rowTexts(0, {"DESC_LINHA", "CAIXAS", "MEDIA", "P_EMPRESA"}),
              (std::vector<std::string>{"BOVINOS|1|11|( 02) - FILIAL"}));
}

TEST_F(Est03Summaries, SpecialRowsOfTheGroupings) {
    // Sales order 0, a missing order (12) and no order share no row: " SEM CONTRATO", the missing
    // order and labels without one form the empty-description row.
    EXPECT_EQ(rowTexts(1, {"ID_ORDEM_VENDA", "ORDEM_VENDA", "ORDEM_VENDA_NUMERO", "CODIGO_PRODUTO", "CAIXAS"}),
              (std::vector<std::string>{"0| SEM CONTRATO| |101|1", "1001|CONTRATO A|REF-1001|101|1", "|||5|1", "|||9|2",
                                        "|||101|3", "|||3001|1"}));
    // Grouping 5 counts boxes in a room under CAIXAS_END and those outside under CAIXAS_NAO_END,
    // the outside rows captioned " Sem Câmara" and listed last; 1 + 2 + 1 addressed and 2 + 2 + 1
    // not addressed make the 9 labels of kAll.
    EXPECT_EQ(rowTexts(5, {"DESCRICAO_CAMARA", "CODIGO_PRODUTO", "CAIXAS_END", "CAIXAS_NAO_END"}),
              (std::vector<std::string>{"1 RESFRIADOS|5|1|0", "1 RESFRIADOS|101|2|0", "2 BLOQUEIO|101|1|0",
                                        " Sem Câmara|9|0|2", " Sem Câmara|101|0|2", " Sem Câmara|3001|0|1"}));
}

}  // namespace
