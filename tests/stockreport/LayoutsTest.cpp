#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/report/Report.h"
#include "stockreport/Est03Layout.h"
#include "tests/report/support/DocumentDump.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/support/Est03LayoutFixture.h"

using namespace stockreport;
using stockreport::test::Est03LayoutFixture;

namespace {

// The grouping item that prints a layout (the first one, for the product sheet).
int breakOf(const Est03Layout& definition) {
    for (int grouping = 0; grouping <= 15; ++grouping)
        for (bool analytic : {true, false})
            if (est03LayoutForGrouping(grouping, analytic) == &definition)
                return grouping;
    return -1;
}

std::string golden(const std::string& layout) {
    return std::string(KIRVO_SOURCE_DIR) + "/tests/stockreport/golden/" + layout + ".txt";
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every layout on the fixture in the analytic mode with addressed labels listed apart, so that both box
// lists print; the text is kept in tests/stockreport/golden. KIRVO_UPDATE_GOLDEN=1 writes it anew.
class GoldenLayout : public ::testing::TestWithParam<int> {};

TEST_P(GoldenLayout, PrintsAsKept) {
    const Est03Layout& definition = est03Layouts().at(GetParam());
    Est03LayoutFixture fixture;
    fixture.filter.grouping = breakOf(definition);
    if (std::string(definition.layout) == "ppR_CamaraEnderecoSintetico")
        fixture.filter.reportType = 1;
    const std::string text = reporttest::dump(fixture.generate(definition));
    const std::string path = golden(definition.layout);
    if (std::getenv("KIRVO_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        GTEST_SKIP() << "wrote " << path;
    }
    EXPECT_EQ(text, read(path)) << "layout " << definition.layout << " differs from " << path;
}

INSTANTIATE_TEST_SUITE_P(Est03, GoldenLayout, ::testing::Range(0, 15),
                         [](const auto& info) { return std::string(est03Layouts().at(info.param).layout); });

// Figures of the three-block layouts: blank zeros, weights with three decimals, averages with two or one.
TEST(Est03Layouts, FiguresPrintInTheirFormatsAndZerosBlank) {
    Est03LayoutFixture fixture;
    const report::Document line = fixture.generate(est03Layouts()[0]);
    for (const char* text : {"40,500", "20,25", "24,75", "110,250", "249,750", "1 BOVINOS", "2 SUINOS"})
        EXPECT_NE(reporttest::findText(line, text), nullptr) << text;
    // PICANHA has no addressed box: its three addressed figures print nothing, so "0" never shows.
    EXPECT_EQ(reporttest::findText(line, "0"), nullptr);
    EXPECT_EQ(reporttest::findText(line, "0,000"), nullptr);

    const report::Document byDate = fixture.generate(est03Layouts()[2]);
    EXPECT_NE(reporttest::findText(byDate, "20,3"), nullptr);  // 20.25 with one decimal
    EXPECT_NE(reporttest::findText(byDate, "24,8"), nullptr);
}

// Data and traceability layouts print a product's code and description on its first row only; the traceability
// average prints even when zero.
TEST(Est03Layouts, RepeatedProductsAndZeroAverages) {
    Est03LayoutFixture fixture;
    reporttest::Rows rows;
    fixture.summary.first();
    for (int i = 0; i < 2; ++i) {
        std::vector<core::Variant> row;
        for (int c = 0; c < fixture.summary.fieldCount(); ++c)
            row.push_back(fixture.summary.valueAt(0, c));
        rows.push_back(row);
    }
    rows[1][fixture.summary.fieldByName("MEDIA").index()] = core::Variant(0.0);
    fixture.summary.setRows(rows);
    fixture.summary.open();
    fixture.filter.reportType = 1;
    const report::Document byDate = fixture.generate(est03Layouts()[2]);
    EXPECT_EQ(reporttest::countText(byDate, "PICANHA"), 1);
    EXPECT_EQ(reporttest::countText(byDate, "101"), 1);
    const report::Document traceability = fixture.generate(est03Layouts()[6]);
    EXPECT_EQ(reporttest::countText(traceability, "PICANHA"), 1);
    EXPECT_EQ(reporttest::countText(traceability, "0,0"), 1);
}

// Without rows a layout prints its page header, an empty body and blank totals, on one page. (The analytic
// address layout prints its zero totals; its run stops before an empty report.)
TEST(Est03Layouts, NoRowsPrintOnePageWithBlankTotals) {
    for (const Est03Layout& definition : est03Layouts()) {
        Est03LayoutFixture fixture;
        fixture.summary.setRows({});
        fixture.summary.open();
        const report::Document document = fixture.generate(definition);
        ASSERT_EQ(document.pageCount(), 1) << definition.layout;
        EXPECT_NE(reporttest::findText(document, "EST03"), nullptr) << definition.layout;
        EXPECT_NE(reporttest::findText(document, "KALUMBRA Software"), nullptr) << definition.layout;
        if (std::string(definition.layout) != "ppR_CamaraEnderecoAnalitico") {
            EXPECT_EQ(reporttest::findText(document, "0,000"), nullptr) << definition.layout;
        }
    }
}

// The grouping list's items and modes reach their layouts; 7 and 8 print item 4's, 14 one per mode.
TEST(Est03Layouts, GroupingItemsChooseTheirLayouts) {
    const struct {
        int grouping;
        bool analytic;
        const char* layout;
    } cases[] = {{0, true, "ppReport_Linha"},
                 {4, false, "ppReport_Produto"},
                 {7, true, "ppReport_Produto"},
                 {8, true, "ppReport_Produto"},
                 {9, true, "ppReport_Grupo"},
                 {11, true, "ppReport_LinhaAbate"},
                 {13, true, "ppReport_LoteSeparacao"},
                 {14, true, "ppR_CamaraEnderecoAnalitico"},
                 {14, false, "ppR_CamaraEnderecoSintetico"},
                 {15, false, "ppReportAlmoxarifado"}};
    for (const auto& c : cases)
        EXPECT_STREQ(est03LayoutForGrouping(c.grouping, c.analytic)->layout, c.layout) << c.grouping;
    EXPECT_EQ(est03LayoutForGrouping(16, true), nullptr);
    EXPECT_EQ(est03LayoutForGrouping(-1, true), nullptr);
}

}  // namespace
