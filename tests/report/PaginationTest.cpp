/*
 * Tests that Generator turns a Report with page header, detail and page footer bands over a
 * TableDataset into a Document whose pages break where the next detail row would no longer fit
 * above the footer. The fixture builds one report over 120 numbered rows. Tests then change the
 * rows, page setup or bands before generating, and read the result through the DocumentText
 * helpers pageOf, findText, countText and texts. When a test replaces the rows with setRows, it
 * calls open again before generating.
 */
#include <gtest/gtest.h>

#include "platform/report/DataText.h"
#include "platform/report/Generator.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTexts.h"
#include "platform/report/SystemValue.h"
#include "tests/report/support/DocumentText.h"
#include "tests/report/support/TableDataset.h"

using namespace report;
using namespace reporttest;

namespace {

// Row i holds ID i and NAME "Item i", for i from 1 to count; a count of 0 or less gives no rows.
Rows numberedRows(int count) {
    Rows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({core::Variant(i), core::Variant("Item " + std::to_string(i))});
    return rows;
}

// A4 portrait with 6.35 mm margins: 284.3 mm between the margins. A 20 mm header and a 10 mm footer leave
// 254.3 mm, room for 50 rows of 5 mm (51 would need 255 mm).
class PaginationTest : public ::testing::Test {
protected:
    // The detail prints NAME 10 mm in from the left margin, so "Item 1" lands at 6.35 + 10 = 16.35
    // mm. The footer's SystemValue prints the page set description ("Página n de m"),
    // right-aligned, 2 mm into the footer band.
    PaginationTest() : data_({{"ID", sql::FieldType::Integer}, {"NAME", sql::FieldType::String}}, numberedRows(120)) {
        data_.open();
        report_.setPipeline(Pipeline("DBPipeline_Items", data_));
        report_.pageHeader().setHeight(20);
        report_.pageHeader().add<Label>("title", 0, 0, 100, 6).setText("Items");
        report_.detail().setHeight(5);
        report_.detail().add<DataText>("name", 10, 0, 60, 5).setField("NAME");
        report_.pageFooter().setHeight(10);
        auto& page = report_.pageFooter().add<SystemValue>("page", 150, 2, 47, 5);
        page.setKind(SystemValue::Kind::PageSetDescription);
        page.setAlignment(Alignment::Right);
    }

    TableDataset data_;
    Report report_{"items"};
};

// 120 rows at 50 a page: rows 1–50 land on page 0, 51–100 on page 1 and 101–120 on page 2, since
// pageOf counts pages from zero.
TEST_F(PaginationTest, BreaksPagesWhereTheNextRowNoLongerFits) {
    const Document document = Generator(report_).generate();

    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(pageOf(document, "Item 50"), 0);
    EXPECT_EQ(pageOf(document, "Item 51"), 1);
    EXPECT_EQ(pageOf(document, "Item 101"), 2);
    EXPECT_EQ(pageOf(document, "Item 120"), 2);

    // The first row of every page starts right under the header; rows follow 5 mm apart.
    EXPECT_DOUBLE_EQ(findText(document, "Item 1")->box.top, 6.35 + 20);
    // Row 51 opens page 1, so it sits at the same top as row 1: margin 6.35 + header 20 = 26.35
    // mm.
    EXPECT_DOUBLE_EQ(findText(document, "Item 51")->box.top, 6.35 + 20);
    // The second row is one 5 mm detail height lower: 6.35 + 20 + 5 = 31.35 mm.
    EXPECT_DOUBLE_EQ(findText(document, "Item 2")->box.top, 6.35 + 25);
    EXPECT_DOUBLE_EQ(findText(document, "Item 1")->box.left, 6.35 + 10);
}

TEST_F(PaginationTest, PrintsHeaderAndFooterOnEveryPageWithPageNOfM) {
    const Document document = Generator(report_).generate();

    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(countText(document, "Items"), 3);
    // page(p) is zero-based while number() is one-based, so page 0 carries "Página 1 de 3". The
    // footer top works out as 297 - 6.35 - 10 + 2 = 282.65 mm.
    for (int p = 0; p < 3; ++p) {
        const std::string expected = "Página " + std::to_string(p + 1) + " de 3";
        const TextItem* footer = document.page(p).findText(expected);
        ASSERT_NE(footer, nullptr) << expected;
        EXPECT_DOUBLE_EQ(footer->box.top, 297 - 6.35 - 10 + 2);  // the footer sits on the bottom margin
        EXPECT_EQ(footer->alignment, Alignment::Right);
        EXPECT_EQ(document.page(p).number(), p + 1);
        EXPECT_EQ(document.page(p).sectionPageCount(), 3);
    }
}

TEST_F(PaginationTest, PaperFollowsPageSetup) {
    struct Case {
        const char* name;
        PageSetup::Paper paper;
        PageSetup::Orientation orientation;
        double width;
        double height;
    };
    const Case cases[] = {
        {"A4 portrait", PageSetup::Paper::A4, PageSetup::Orientation::Portrait, 210, 297},
        {"A4 landscape", PageSetup::Paper::A4, PageSetup::Orientation::Landscape, 297, 210},
        {"Letter portrait", PageSetup::Paper::Letter, PageSetup::Orientation::Portrait, 215.9, 279.4},
    };
    // Each case changes the fixture's page setup in turn; Letter is 215.9 × 279.4 mm, and
    // landscape swaps A4's sides.
    for (const Case& c : cases) {
        report_.pageSetup().setPaper(c.paper);
        report_.pageSetup().setOrientation(c.orientation);
        const Document document = Generator(report_).generate();
        EXPECT_DOUBLE_EQ(document.page(0).width(), c.width) << c.name;
        EXPECT_DOUBLE_EQ(document.page(0).height(), c.height) << c.name;
    }
    // The setup goes back to A4 portrait before the printable width is checked: 210 - 2 × 6.35 =
    // 197.3 mm.
    report_.pageSetup().setOrientation(PageSetup::Orientation::Portrait);
    report_.pageSetup().setPaper(PageSetup::Paper::A4);
    EXPECT_DOUBLE_EQ(report_.pageSetup().printableWidth(), 197.3);
}

// With no rows, one page still prints, holding only the header's title and the footer's "Página 1
// de 1" and no detail line.
TEST_F(PaginationTest, EmptyDatasetPrintsOnePageWithHeaderAndFooter) {
    data_.setRows({});
    data_.open();
    const Document document = Generator(report_).generate();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(texts(document.page(0)), (std::vector<std::string>{"Items", "Página 1 de 1"}));
}

// The page header and footer read the run's values while the report's dataset has no row, and the row's own
// values while it has one.
TEST_F(PaginationTest, EmptyReportNamesTheCompanyAndUserOfTheRun) {
    // The header's NAME and footer's ID fields read runValues while the data has no row, giving "(
    // 01) - FRIGORIFICO" and "DEMO". With one row they read that row instead: "Item 1" appears
    // twice (detail and header) and the footer shows ID 1.
    report_.pageHeader().add<DataText>("company", 100, 0, 90, 6).setField("NAME");
    report_.pageFooter().add<DataText>("user", 0, 2, 40, 5).setField("ID");
    TableDataset runValues({{"ID", sql::FieldType::String}, {"NAME", sql::FieldType::String}},
                           {{core::Variant("DEMO"), core::Variant("( 01) - FRIGORIFICO")}});
    runValues.open();
    report_.setRunValues(runValues);

    data_.setRows({});
    data_.open();
    const Document empty = Generator(report_).generate();
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(texts(empty.page(0)),
              (std::vector<std::string>{"Items", "( 01) - FRIGORIFICO", "Página 1 de 1", "DEMO"}));

    data_.setRows(numberedRows(1));
    data_.open();
    const Document filled = Generator(report_).generate();
    EXPECT_EQ(texts(filled.page(0)), (std::vector<std::string>{"Items", "Item 1", "Item 1", "Página 1 de 1", "1"}));
}

// The first run makes 3 pages from 120 rows. After the rows drop to 10, the second run makes one
// page reading "Página 1 de 1", so no page count carries over from the earlier generation.
TEST_F(PaginationTest, EveryGenerationStartsAfresh) {
    const Document first = Generator(report_).generate();
    data_.setRows(numberedRows(10));
    data_.open();
    const Document second = Generator(report_).generate();
    EXPECT_EQ(first.pageCount(), 3);
    ASSERT_EQ(second.pageCount(), 1);
    EXPECT_NE(second.page(0).findText("Página 1 de 1"), nullptr);
}

// A translation of the engine's words reaches the page numbers of the reports made after it.
TEST(ReportTextsTest, PageNumbersTakeTheWordsOfTheTable) {
    // The words are set before the Report is constructed and reset right after, yet its footer
    // reads "Page 1 of 1". A Report constructed after the reset gets "Página", so each report
    // takes the table's words when it is constructed.
    ReportTexts::instance().setText(ReportText::Page, "Page");
    ReportTexts::instance().setText(ReportText::Of, "of");
    Report translated{"translated"};
    ReportTexts::instance().reset();
    TableDataset data({{"ID", sql::FieldType::Integer}}, {{core::Variant(1)}});
    data.open();
    translated.setPipeline(Pipeline("DBPipeline_One", data));
    translated.pageFooter().setHeight(10);
    translated.pageFooter().add<SystemValue>("page", 0, 2, 60, 5).setKind(SystemValue::Kind::PageSetDescription);
    const Document document = Generator(translated).generate();
    EXPECT_NE(document.page(0).findText("Page 1 of 1"), nullptr);
    EXPECT_EQ(Report("later").pageWord(), "Página");
}

// A long list in the header wraps at word boundaries and pushes the rest of the header down, on every page.
TEST_F(PaginationTest, HeaderGrowsWithALongMemoOnEveryPage) {
    Band& header = report_.pageHeader();
    // Auto height lets the header grow with the stretching memo, and shift-with-stretch moves the
    // caption down by that growth.
    header.setAutoHeight(true);
    auto& memo = header.add<Memo>("sif", 100, 7, 30, 4);
    memo.setFont({"Arial", 8});
    memo.setStretch(true);
    auto& caption = header.add<Label>("caption", 0, 14, 40, 5);
    caption.setText("Produto");
    caption.setShiftWithStretch(true);
    int headerPrints = 0;
    // The header event runs once per printed page, which the count checked against pageCount
    // shows. It sets the memo text each time, so every page's header wraps the same 30 mm list.
    header.beforePrint = [&](Band&) {
        ++headerPrints;
        memo.setText("SIF 1001, SIF 1002, SIF 1003, SIF 1004, SIF 1005, SIF 1006, SIF 1007, SIF 1008");
    };

    const Document document = Generator(report_).generate();

    ASSERT_GE(document.pageCount(), 3);
    EXPECT_EQ(headerPrints, document.pageCount());
    for (const Page& page : document.pages()) {
        int memoLines = 0;
        double memoBottom = 0;
        for (const TextItem* item : page.texts())
            if (item->text.rfind("SIF", 0) == 0) {
                ++memoLines;
                EXPECT_LE(item->box.width, 30.0);
                memoBottom = std::max(memoBottom, item->box.bottom());
            }
        EXPECT_GE(memoLines, 3) << "the list wraps at blanks";
        const TextItem* product = page.findText("Produto");
        ASSERT_NE(product, nullptr);
        // The caption keeps its 3 mm distance under the memo's bottom: the growth moved it.
        EXPECT_NEAR(product->box.top, memoBottom + 3, 1e-9);
        const TextItem* firstRow = page.texts()[page.texts().size() - 2];  // the last row precedes the footer
        EXPECT_GT(firstRow->box.top, product->box.bottom() - 1e-9);
    }
    // The grown header leaves room for fewer than the 50 rows a page holds under the designed header.
    EXPECT_EQ(pageOf(document, "Item 50"), 1);
}

// With no pipeline the detail band prints once. The report defines no header or footer, so the
// only text is "Olá".
TEST_F(PaginationTest, ReportWithoutPipelinePrintsItsDetailOnce) {
    Report report("static");
    report.detail().setHeight(5);
    report.detail().add<Label>("hello", 0, 0, 50, 5).setText("Olá");
    const Document document = Generator(report).generate();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(texts(document.page(0)), std::vector<std::string>{"Olá"});
}

}  // namespace
