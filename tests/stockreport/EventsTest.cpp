/*
 * Checks how the EST03 layout events shape generated documents: which title, legend, filter texts,
 * header lines, product-sheet columns and box lists appear, and where. Each test sets fields of an
 * Est03LayoutFixture's filter or run state, generates a layout picked by name, and searches the
 * document's texts. Most tests build a fresh fixture per case, so settings never leak between
 * cases. Where one fixture is reused, a later generate sees every setting made before it.
 */
#include <gtest/gtest.h>

#include "platform/report/Report.h"
#include "stockreport/Est03Layout.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/support/Est03LayoutFixture.h"

using namespace stockreport;
using reporttest::findText;
using stockreport::test::Est03LayoutFixture;

namespace {

// Scans est03Layouts() linearly, comparing each C-string name through std::string. A name with no
// match throws runtime_error carrying that name, so a misspelt layout fails the test loudly rather
// than returning a bogus reference.
const Est03Layout& layout(const char* name) {
    for (const Est03Layout& definition : est03Layouts())
        if (std::string(definition.layout) == name)
            return definition;
    throw std::runtime_error(name);
}

// True when findText finds the text at least once; it says nothing about how many times the text
// appears or where.
bool shows(const report::Document& document, const std::string& text) { return findText(document, text) != nullptr; }

TEST(Est03Events, TitleTakesTheModeSuffix) {
    Est03LayoutFixture fixture;
    EXPECT_TRUE(shows(fixture.generate(layout("ppReport_Linha")), "Estoque Físico por Linha de Produto (Analítico)"));
    // Stays set for the generates below, so both later layouts see the synthetic mode. The address
    // layout still reads "(Analítico)", because its title never takes the suffix.
    fixture.filter.reportType = 1;
    EXPECT_TRUE(shows(fixture.generate(layout("ppReport_Linha")), "Estoque Físico por Linha de Produto (Sintético)"));
    EXPECT_TRUE(shows(fixture.generate(layout("ppReport_DataEmbalagem")),
                      "Estoque Físico por Data de Embalagem / Produção (Sintético)"));
    // The address layouts keep their fixed titles.
    EXPECT_TRUE(shows(fixture.generate(layout("ppR_CamaraEnderecoAnalitico")),
                      "Estoque Físico por Câmara e Endereço (Analítico)"));
}

TEST(Est03Events, BlockedProductionLegendFollowsTheOption) {
    const struct {
        int option;
        // Option 0 shows the plain legend, option 2 the "somente" wording, and option 1 hides both
        // the legend and its box.
        const char* legend;  // null: box and legend hidden
    } cases[] = {{0, "Listar Caixas com produção \"Bloqueada\""},
                 {1, nullptr},
                 {2, "Listar Caixas somente com produção \"Bloqueada\""}};
    for (const auto& c : cases) {
        Est03LayoutFixture fixture;
        fixture.filter.blockedProduction = c.option;
        const report::Document document = fixture.generate(layout("ppReport_Camara"));
        // Counts ticked check boxes on the first page only. A shown legend comes with exactly one
        // ticked box.
        int ticked = 0;
        for (const report::PageItem& item : document.page(0).items())
            if (const auto* box = std::get_if<report::CheckBoxItem>(&item))
                ticked += box->checked ? 1 : 0;
        if (c.legend) {
            EXPECT_TRUE(shows(document, c.legend)) << c.option;
            EXPECT_EQ(ticked, 1) << c.option;
        } else {
            // Only the option-0 wording is searched for, so this check alone would not catch the
            // option-2 legend leaking into case 1.
            EXPECT_FALSE(shows(document, "Listar Caixas com produção \"Bloqueada\"")) << c.option;
            EXPECT_EQ(ticked, 0) << c.option;
        }
    }
}

// "Estoque em:" shows only without a base date, and without a production period unless the layout keeps it;
// "Produção:" and "Data Base:" only when in use. The family and conservation headers hide it with a base
// date too, like the rest.
TEST(Est03Events, StockDatePeriodAndBaseDate) {
    // Each row gives the expected visibility of the period block, the base-date block and "Estoque
    // em:" for one layout.
    const struct {
        const char* layout;
        bool period;
        bool baseDate;
        bool stockAt;
    } cases[] = {{"ppReport_Linha", false, false, true},
                 {"ppReport_Linha", true, false, false},
                 {"ppReport_Linha", false, true, false},
                 {"ppReport_DataEmbalagem", true, false, true},
                 {"ppReport_DataEmbalagem", false, true, false},
                 {"ppReport_Grupo", false, true, false},
                 {"ppReport_TipoConservacao", false, true, false},
                 {"ppReport_LinhaAbate", false, true, false},
                 {"ppR_CamaraEnderecoSintetico", true, false, false}};
    for (const auto& c : cases) {
        Est03LayoutFixture fixture;
        fixture.filter.productionPeriod = c.period;
        fixture.filter.startDate = core::EncodeDate(2024, 1, 1);
        fixture.filter.endDate = core::EncodeDate(2024, 1, 15);
        fixture.filter.baseDate = c.baseDate;
        // The base date falls after the production period and carries a time, so its printed form
        // "16/01/2024 18:30:00" cannot be confused with the period's dates.
        fixture.filter.baseDateValue = core::EncodeDateTime(2024, 1, 16, 18, 30, 0);
        const report::Document document = fixture.generate(layout(c.layout));
        const std::string name = std::string(c.layout) + (c.period ? " period" : "") + (c.baseDate ? " base" : "");
        EXPECT_EQ(shows(document, "Estoque em:"), c.stockAt) << name;
        // Both the timestamp and the caption must be present exactly when stockAt holds, which
        // ties the value to its caption rather than to some other line.
        EXPECT_EQ(shows(document, "17/01/2024 10:00") && shows(document, "Estoque em:"), c.stockAt) << name;
        EXPECT_EQ(shows(document, "Produção:"), c.period) << name;
        // The period prints as start and end dates joined by " a ": EncodeDate(2024,1,1) and
        // (2024,1,15) give "01/01/2024 a 15/01/2024".
        EXPECT_EQ(shows(document, "01/01/2024 a 15/01/2024"), c.period) << name;
        EXPECT_EQ(shows(document, "Data Base:"), c.baseDate) << name;
        EXPECT_EQ(shows(document, "16/01/2024 18:30:00"), c.baseDate) << name;
    }
}

TEST(Est03Events, FilterValuesAndHeaderTexts) {
    Est03LayoutFixture fixture;
    fixture.filter.chamber.text = "5";
    fixture.filter.chamber.value = 5;
    fixture.filter.chamber.description = "CAMARA FRIA";
    fixture.filter.stockDaysFrom = "3";
    fixture.filter.stockDaysTo = "40";
    fixture.filter.minimumDays = 3;
    fixture.filter.maximumDays = 40;
    fixture.filter.productMix = true;
    fixture.filter.packingPeriod = true;
    fixture.filter.packingStartDate = core::EncodeDate(2024, 1, 2);
    fixture.filter.packingEndDate = core::EncodeDate(2024, 1, 3);
    // These header strings go straight into the run state, bypassing any query, and are expected
    // to print verbatim.
    fixture.runState.cabecalhoMixProduto = "4 - MIX CHURRASCO";
    fixture.runState.cabecalhoSIF = "12, 34";
    fixture.runState.cabecalhoEspecieMovimento = "PRODUCAO";
    fixture.filter.onlyAvailableBoxes = true;
    const report::Document document = fixture.generate(layout("ppReport_Linha"));
    // The stock-days range prints from the two text fields, "3" and "40", as "3 à 40". The packing
    // period uses the same "a" joining as the production period.
    for (const char* text : {"5 - CAMARA FRIA", "3 à 40", "Mix de Produto:", "4 - MIX CHURRASCO", "12, 34", "PRODUCAO",
                             "Embalagem:", "02/01/2024 a 03/01/2024"})
        EXPECT_TRUE(shows(document, text)) << text;
    int ticked = 0;
    for (const report::PageItem& item : document.page(0).items())
        if (const auto* box = std::get_if<report::CheckBoxItem>(&item))
            ticked += box->checked ? 1 : 0;
    EXPECT_EQ(ticked, 2);  // available boxes and blocked production
}

// A SIF list longer than its box wraps at blanks and pushes the rest of the header down.
TEST(Est03Events, LongSifListGrowsTheHeader) {
    Est03LayoutFixture fixture;
    // Measured with the default SIF text, this gives the baseline position of the "EST03" text.
    const double before = findText(fixture.generate(layout("ppReport_Linha")), "EST03")->box.top;
    std::string sif = "1";
    // Builds "1, 200, 300, …, 4000": forty entries separated by blanks, long enough to wrap.
    for (int n = 2; n <= 40; ++n)
        sif += ", " + std::to_string(n * 100);
    fixture.runState.cabecalhoSIF = sif;
    const report::Document document = fixture.generate(layout("ppReport_Linha"));
    // Both "EST03" and the "Cx" text must move down by more than 3 units, showing that the extra
    // SIF lines pushed the header's later lines.
    EXPECT_GT(findText(document, "EST03")->box.top, before + 3);
    EXPECT_GT(findText(document, "Cx")->box.top, before + 3);
}

// Items 4, 7 and 8 arrange the product sheet: SIF and validity date shown or hidden, day columns moved.
TEST(Est03Events, ProductSheetColumnsByGroupingItem) {
    // Expected left edges are offsets from this margin. Each column's expected offset is added to
    // it before the comparison.
    const double margin = 6.35;
    const struct {
        int grouping;
        bool sif;
        bool validity;
        double productionDays;
        const char* title;
    } cases[] = {{4, false, false, 104.87, "Estoque Físico por Produto e Data de Produção (Analítico)"},
                 {7, false, true, 126.56, "Estoque Físico Produto, Data Produção e Validade (Analítico)"},
                 {8, true, false, 119.78, "Estoque Físico Produto, Data Produção e SIF (Analítico)"}};
    for (const auto& c : cases) {
        Est03LayoutFixture fixture;
        fixture.filter.grouping = c.grouping;
        const report::Document document = fixture.generate(layout("ppReport_Produto"));
        EXPECT_TRUE(shows(document, c.title)) << c.grouping;
        EXPECT_EQ(shows(document, "SIF"), c.sif) << c.grouping;
        // Each caption is checked together with a row value, so the whole column must appear or
        // disappear, not just its title.
        EXPECT_EQ(shows(document, "123"), c.sif) << c.grouping;
        EXPECT_EQ(shows(document, "Data Validade"), c.validity) << c.grouping;
        EXPECT_EQ(shows(document, "09/02/2024"), c.validity) << c.grouping;
        ASSERT_TRUE(shows(document, "Dias Produção"));
        EXPECT_NEAR(findText(document, "Dias Produção")->box.left, margin + c.productionDays, 0.01) << c.grouping;
        if (c.validity) {
            // The validity column takes the place at 105.30, and "Dias Produção" moves further
            // right to 126.56.
            EXPECT_NEAR(findText(document, "Data Validade")->box.left, margin + 105.30, 0.01);
        }
    }
}

TEST(Est03Events, AddressHeaderTexts) {
    Est03LayoutFixture fixture;
    fixture.filter.grouping = 14;
    fixture.filter.addressStructure = true;
    fixture.filter.chamberAisle = "3";
    const report::Document structure = fixture.generate(layout("ppR_CamaraEnderecoAnalitico"));
    EXPECT_TRUE(shows(structure, "Rua: 3 Coluna:  <Todas>  Nível:  <Todos>  Apto:  <Todos> "));
    EXPECT_TRUE(shows(structure, "( 0 ) - <Todas>"));
    EXPECT_TRUE(shows(structure, "TESTE"));  // the database user in the footer

    // The same fixture is reused. Only the fields set here change, so the aisle and grouping 14
    // carry over.
    fixture.filter.addressStructure = false;
    fixture.filter.address.text = "12";
    fixture.filter.address.description = "DOCA 1";
    fixture.filter.company.text = "1";
    fixture.filter.company.value = 1;
    fixture.filter.company.description = "FRIGORIFICO KALUMBRA";
    const report::Document code = fixture.generate(layout("ppR_CamaraEnderecoSintetico"));
    EXPECT_TRUE(shows(code, "12 - DOCA 1"));
    EXPECT_TRUE(shows(code, "( 1 ) - FRIGORIFICO KALUMBRA"));
}

// The detail event: lists by mode, their queries reopened per row only when shown, the first list's title.
TEST(Est03Events, BoxListsByMode) {
    {
        Est03LayoutFixture fixture;
        fixture.filter.reportType = 1;
        const report::Document document = fixture.generate(layout("ppReport_Linha"));
        EXPECT_FALSE(shows(document, "Etiqueta"));
        EXPECT_FALSE(shows(document, "1001"));
        // In synthetic mode neither list query is ever opened, not just left unprinted.
        EXPECT_EQ(fixture.boxList.openCount(), 0);
        EXPECT_EQ(fixture.addressed.openCount(), 0);
    }
    {
        Est03LayoutFixture fixture;
        fixture.filter.groupAddressed = false;
        const report::Document document = fixture.generate(layout("ppReport_Linha"));
        // PERNIL has no box outside a chamber: its empty list prints nothing, not even its title.
        EXPECT_EQ(reporttest::countText(document, "Etiquetas"), 2);
        EXPECT_EQ(reporttest::countText(document, "Endereçadas"), 1);  // the block caption only
        EXPECT_TRUE(shows(document, "2003"));                          // every box of the row in the one list
        // Three opens, one for each row the list is printed for. The addressed query stays
        // untouched, because groupAddressed is off.
        EXPECT_EQ(fixture.boxList.openCount(), 3);
        EXPECT_EQ(fixture.addressed.openCount(), 0);
    }
    {
        Est03LayoutFixture fixture;
        const report::Document document = fixture.generate(layout("ppReport_Linha"));
        // Two per-row list titles plus the block caption.
        EXPECT_EQ(reporttest::countText(document, "Não Endereçadas"), 2 + 1);  // and the block caption
        EXPECT_EQ(reporttest::countText(document, "Endereçadas"), 2 + 1);
        EXPECT_EQ(fixture.addressed.openCount(), 3);
        // Five boxes fill a row of four columns and start a second one at the first column.
        const auto* fifth = findText(document, "3005");
        const auto* first = findText(document, "3001");
        ASSERT_TRUE(fifth && first);
        EXPECT_NEAR(fifth->box.left, first->box.left, 0.01);
        EXPECT_GT(fifth->box.top, first->box.top);
        // 49.325 is the column pitch. Box 3002 sits one column right of 3001, while 3005 wraps
        // back under 3001.
        EXPECT_NEAR(findText(document, "3002")->box.left - first->box.left, 49.325, 0.01);
    }
    {
        // The chamber layout has only the first list, always titled "Etiquetas".
        Est03LayoutFixture fixture;
        const report::Document document = fixture.generate(layout("ppReport_Camara"));
        EXPECT_EQ(reporttest::countText(document, "Etiquetas"), 2);
        // The chamber layout never opens the addressed query, even with groupAddressed at its
        // default.
        EXPECT_EQ(fixture.addressed.openCount(), 0);
    }
}

}  // namespace
