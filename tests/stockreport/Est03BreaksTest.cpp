// The groupings' own columns and order blocks on the hand-worked stock (Est03Fixture.h).

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/core/Exceptions.h"
#include "stockreport/Est03Queries.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using est03test::Est03Fixture;
using stockreport::Est03Filter;
using stockreport::Est03Queries;
using stockreport::Est03RunState;

// Fixture members are built in declaration order, so filter_ and runState_ exist before queries_,
// which reads later changes to filter_.
class Est03Breaks : public ::testing::Test {
protected:
    Est03Breaks() : filter_(Est03Fixture::openFilter()), queries_(filter_, runState_) {}

    // A column down the break's summary rows, repeated neighbours once, joined by ",".
    std::string breakSequence(int grouping, const std::string& column) {
        // The grouping goes into the filter as well as into the openSummary call.
        filter_.grouping = grouping;
        sql::Query& q = queries_.openSummary(grouping);
        std::string text, anterior;
        for (q.first(); !q.eof(); q.next()) {
            const std::string value = q.fieldByName(column).asString();
            // Row 0 is never compared, so a first empty value still appears; room codes 1, 1, 2
            // and empty give "1,2,".
            if (q.recNo() > 0 && value == anterior)
                continue;
            text += (text.empty() ? "" : ",") + value;
            anterior = value;
        }
        return text;
    }

    // Distinct texts of one column, row order dropped.
    std::set<std::string> values(int grouping, const std::string& column) {
        filter_.grouping = grouping;
        sql::Query& q = queries_.openSummary(grouping);
        std::set<std::string> r;
        for (q.first(); !q.eof(); q.next())
            r.insert(q.fieldByName(column).asString());
        return r;
    }

    Est03Fixture fixture_;
    Est03Filter filter_;
    Est03RunState runState_;
    Est03Queries queries_;
};

TEST_F(Est03Breaks, OrderBlocks) {
    struct Case {
        int grouping;
        int sortOrder;  // 0 Ordem Código, 1 Ordem Alfabética
        const char* column;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "CODIGO_PRODUTO", "5,9,101,3001"},
        {0, 1, "CODIGO_PRODUTO", "101,5,9,3001"},  // BOVINOS: ALCATRA, CARCACA, TRASEIRO; MIUDOS: SEBO
        {4, 0, "N_CODIGO_PRODUTO", "5,9,0101,3001"},
        {7, 0, "N_CODIGO_PRODUTO", "0101,3001,5,9"},  // the digits as text
        {7, 1, "DESCRICAO_PRODUTO", "ALCATRA,CARCACA,SEBO,TRASEIRO"},
        {5, 0, "CODIGO_CAMARA", "1,2,"},  // labels outside any room last
        {5, 1, "DESCRICAO_CAMARA", " Sem Câmara,1 RESFRIADOS,2 BLOQUEIO"},
        {14, 0, "DESCRICAO_CAMARA", "Sem Câmara,1 RESFRIADOS,2 BLOQUEIO"},  // outside any room first
        {15, 0, "CODIGO_ALMOXARIFADO", "1,2"},
        {15, 1, "NOME_ALMOXARIFADO", "CENTRAL,FILIAL"},
        {1, 1, "ORDEM_VENDA", " SEM CONTRATO,CONTRATO A,"},
    };
    // The sort order goes into the filter before each summary is opened; the grouping is set
    // inside breakSequence.
    for (const Case& c : cases) {
        filter_.sortOrder = c.sortOrder;
        EXPECT_EQ(breakSequence(c.grouping, c.column), c.expected)
            << "break " << c.grouping << ", order " << c.sortOrder;
    }
}

TEST_F(Est03Breaks, SpecialRowsAndHostFormats) {
    EXPECT_EQ(values(6, "RASTREABILIDADE"), (std::set<std::string>{"-", "240.117.012.345"}));
    EXPECT_EQ(values(12, "NOMENCLATURA"), (std::set<std::string>{"NOVILHO", "Não Identificada"}));
    EXPECT_EQ(values(13, "ETIQUETA_LOTE"), (std::set<std::string>{"16/01/24-0101-003"}));
    // With these three types cleared only carcasses remain, whose line captions grouping 11 then
    // shows.
    filter_.deboning = filter_.offal = filter_.byProduct = false;
    EXPECT_EQ(values(11, "DESCRICAO_LINHA"), (std::set<std::string>{"A", "Não Identificada"}));

    // Assigning a fresh filter drops every earlier change while queries_ keeps reading filter_.
    filter_ = Est03Fixture::openFilter();
    filter_.reportType = 0;  // Analítico: one row per box position
    EXPECT_EQ(values(14, "DESCRICAO_ENDERECO"), (std::set<std::string>{"Sem Endereço", "7 01.02.03"}));
    EXPECT_EQ(values(14, "DESCRICAO_PALLET"), (std::set<std::string>{"Sem Pallet", "7001"}));
    // Read after grouping 14 was opened in the analytic layout.
    sql::Query& q = queries_.query("Q_CamaraEndereco");
    EXPECT_EQ(q.recordCount(), 8);  // the eight boxes in stock
    EXPECT_EQ(q.fieldByName("TOTAL_GERAL_CAIXA").asInteger(), 8);
    filter_.reportType = 1;  // Sintético: a room and a product
    // One row per room and product; the per-room totals 5, 2 and 1 add up to the same 8 boxes.
    EXPECT_EQ(breakSequence(14, "TOTAL_CAIXA_CAMARA"), "5,2,1");
}

TEST_F(Est03Breaks, ProductionSplitsBySifOnlyUnderBreak8) {
    // 3001 is the one product of SIF 1751: breaks 4 and 8 count the same boxes.
    EXPECT_EQ(values(4, "CODIGO_SIF"), (std::set<std::string>{""}));
    EXPECT_EQ(values(8, "CODIGO_SIF"), (std::set<std::string>{"226", "1751"}));
    EXPECT_EQ(values(7, "DATA_VALIDADE").size(),
              6u);  // one validity day per production day: T, T-1, T-2, T-3, T-5, T-10
}

// With both day bounds blank and unset, grouping 0 fails to convert them while grouping 12 still
// lists every label of the open stock.
TEST_F(Est03Breaks, NomenclatureBreakReadsDaysNotGivenAs0And9999) {
    filter_.stockDaysFrom = "";
    filter_.stockDaysTo = "";
    filter_.minimumDays = std::nullopt;
    filter_.maximumDays = std::nullopt;
    EXPECT_THROW(queries_.openSummary(0), core::EConvertError);
    filter_.grouping = 12;
    EXPECT_EQ(Est03Fixture::listedIds(queries_, 12, false), (std::set<int64_t>{1, 2, 3, 6, 7, 8, 9, 12, 13}));
}

TEST_F(Est03Breaks, StorageAddressBlocksOfTheRoomAndAddressBreak) {
    struct Case {
        const char* name;
        std::function<void(Est03Filter&)> prepare;
        int boxes;  // boxes of the break's rows
    };
    const Case cases[] = {
        {"no address filter", [](Est03Filter&) {}, 8},
        {"address 7 (id 501)",
         [](Est03Filter& f) {
             f.address.text = "7";
             f.address.value = 7;
             // The address filter takes the typed code and the storage address id together.
             f.warehouseAddressId = 501;
         },
         1},
        {"street typed between blanks",
         [](Est03Filter& f) {
             f.addressStructure = true;
             // The blanks around the street are dropped, so it still matches the one box.
             f.chamberAisle = " 01 ";
         },
         1},
        {"street and level",
         [](Est03Filter& f) {
             f.addressStructure = true;
             f.chamberAisle = "01";
             f.chamberLevel = "03";
         },
         1},
        {"another column",
         [](Est03Filter& f) {
             f.addressStructure = true;
             // No box sits in column 09.
             f.chamberColumn = "09";
         },
         0},
        {"structure panel hidden: its edits are not read", [](Est03Filter& f) { f.chamberColumn = "09"; }, 8},
    };
    for (const Case& c : cases) {
        // Each case starts from the open filter, so no address setting leaks into the next.
        filter_ = Est03Fixture::openFilter();
        c.prepare(filter_);
        sql::Query& q = queries_.openSummary(14);
        int boxes = 0;
        for (q.first(); !q.eof(); q.next())
            boxes += static_cast<int>(q.fieldByName("CAIXAS").asInteger());
        EXPECT_EQ(boxes, c.boxes) << c.name;
    }
}

}  // namespace
