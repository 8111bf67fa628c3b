/*
 * Checks what data elements and system values print. printed() builds a one-row, one-field report
 * with a single DataText and returns its first text on page one, or "<nothing>". The other tests
 * cover a missing field, print moment and page words, suppression of repeated values with reprint
 * at a group's first row and a page's top, and a memo that wraps and grows its band.
 */
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/report/DataMemo.h"
#include "platform/report/DataText.h"
#include "platform/report/Generator.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/SystemValue.h"
#include "tests/report/support/DocumentText.h"
#include "tests/report/support/TableDataset.h"

using namespace report;
using namespace reporttest;

namespace {

// The text one data element prints for one value.
std::string printed(const core::Variant& value, sql::FieldType type, const std::string& format, bool blankWhenZero) {
    // One column named V of the given type and one row holding the value, so the detail band
    // prints once.
    TableDataset data({{"V", type}}, {{value}});
    data.open();
    Report report;
    report.setPipeline(Pipeline("p", data));
    report.detail().setHeight(5);
    auto& text = report.detail().add<DataText>("v", 0, 0, 50, 5);
    text.setField("V");
    text.setDisplayFormat(format);
    text.setBlankWhenZero(blankWhenZero);
    const Document document = Generator(report).generate();
    const auto items = texts(document.page(0));
    // "<nothing>" means the element printed no text item at all, which both blank-when-zero and
    // null produce.
    return items.empty() ? std::string("<nothing>") : items.front();
}

TEST(DataTextFormat, PrintsValuesInTheLayoutsDisplayFormatsWithPtBrSeparators) {
    const double date = core::EncodeDate(2024, 3, 5);
    const double moment = core::EncodeDateTime(2024, 3, 5, 14, 7, 31);
    struct Case {
        const char* name;
        core::Variant value;
        sql::FieldType type;
        const char* format;
        bool blankWhenZero;
        const char* expected;
    };
    // Notable rows: 0.0004 prints "0,000" even with blank-when-zero, so the blank test looks at
    // the value, not the rounded text. A string ignores a number format and blank-when-zero alike.
    // Without a format, a float still gets the comma separator.
    const Case cases[] = {
        {"count", core::Variant(1234567.0), sql::FieldType::Float, "#,0;-#,0", false, "1.234.567"},
        {"negative count", core::Variant(-1234.0), sql::FieldType::Float, "#,0;-#,0", false, "-1.234"},
        {"weight", core::Variant(1234.5678), sql::FieldType::Float, "#,0.000;-#,0.000", false, "1.234,568"},
        {"negative weight", core::Variant(-0.5), sql::FieldType::Float, "#,0.000;-#,0.000", false, "-0,500"},
        {"average", core::Variant(12.345), sql::FieldType::Float, "#,0.00;-#,0.00", false, "12,35"},
        {"one decimal", core::Variant(-12.34), sql::FieldType::Float, "#,0.0;-#,0.0", false, "-12,3"},
        // The exception that prints zero: the same format without blank-when-zero.
        {"zero kept", core::Variant(0.0), sql::FieldType::Float, "#,0.0;-#,0.0", false, "0,0"},
        {"zero blank", core::Variant(0.0), sql::FieldType::Float, "#,0.000;-#,0.000", true, "<nothing>"},
        {"integer zero blank", core::Variant(0), sql::FieldType::Integer, "#,0;-#,0", true, "<nothing>"},
        {"small value not blank", core::Variant(0.0004), sql::FieldType::Float, "#,0.000;-#,0.000", true, "0,000"},
        {"date", core::Variant::date(date), sql::FieldType::Date, "dd/mm/yyyy", false, "05/03/2024"},
        {"date and time", core::Variant::date(moment), sql::FieldType::DateTime, "dd/mm/yyyy hh:nn", false,
         "05/03/2024 14:07"},
        {"date without format", core::Variant::date(date), sql::FieldType::Date, "", false, "05/03/2024"},
        {"integer without format", core::Variant(42), sql::FieldType::Integer, "", false, "42"},
        {"float without format", core::Variant(2.5), sql::FieldType::Float, "", false, "2,5"},
        {"text ignores number format", core::Variant("ABC"), sql::FieldType::String, "#,0", true, "ABC"},
        {"null", core::Variant::null(), sql::FieldType::Float, "#,0;-#,0", false, "<nothing>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(c.value, c.type, c.format, c.blankWhenZero), c.expected) << c.name;
}

// The error must name both the missing field and the element that asked for it.
TEST(DataTextFormat, MissingFieldIsAClearError) {
    TableDataset data({{"A", sql::FieldType::Integer}}, {{core::Variant(1)}});
    data.open();
    Report report;
    report.setPipeline(Pipeline("p", data));
    report.detail().add<DataText>("codigo", 0, 0, 10, 5).setField("CODIGO_PRODUTO");
    try {
        Generator(report).generate();
        FAIL() << "expected an error";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("CODIGO_PRODUTO"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("codigo"), std::string::npos) << e.what();
    }
}

// The report has no pipeline, yet its detail band prints once, as the five texts show. A fixed
// moment makes the date texts repeatable, and setPageWords changes the page description from
// "Página 1" to "Page 1".
TEST(SystemValues, PrintMomentAndPageWords) {
    Report report;
    report.detail().setHeight(5);
    auto add = [&](const char* name, SystemValue::Kind kind, const char* format, double left) {
        auto& value = report.detail().add<SystemValue>(name, left, 0, 40, 5);
        value.setKind(kind);
        value.setDisplayFormat(format);
    };
    add("emissao", SystemValue::Kind::PrintDateTime, "dd/mm/yyyy hh:nn", 0);
    add("data", SystemValue::Kind::PrintDate, "", 40);
    add("pagina", SystemValue::Kind::PageDescription, "", 80);
    add("numero", SystemValue::Kind::PageNumber, "", 120);
    add("total", SystemValue::Kind::PageCount, "", 160);
    Generator generator(report);
    generator.setPrintMoment(core::EncodeDateTime(2025, 12, 31, 23, 5, 9));
    const Document document = generator.generate();
    EXPECT_EQ(texts(document.page(0)),
              (std::vector<std::string>{"31/12/2025 23:05", "31/12/2025", "Página 1", "1", "1"}));

    report.setPageWords("Page", "of");
    EXPECT_NE(findText(Generator(report).generate(), "Page 1"), nullptr);
}

// Suppression of repeated values: a code printed once for a run of equal rows, again at the first row of each
// product group and at the top of each page.
class SuppressionTest : public ::testing::Test {
protected:
    // Page header and footer are 10 mm each; a group breaks on PRODUTO with a 5 mm header. The
    // detail prints the address at left 50, suppressed when repeated and reprinted on a new
    // product, and the box at left 90. Rows start empty; each test sets its rows and opens the
    // data.
    SuppressionTest()
        : data_({{"PRODUTO", sql::FieldType::String},
                 {"ENDERECO", sql::FieldType::String},
                 {"CAIXA", sql::FieldType::Integer}},
                {}) {
        report_.setPipeline(Pipeline("p", data_));
        report_.pageHeader().setHeight(10);
        report_.pageFooter().setHeight(10);
        product_ = &report_.addGroup("produto");
        product_->setBreakField("PRODUTO");
        product_->header().setHeight(5);
        product_->header().add<DataText>("produtoValor", 0, 0, 40, 5).setField("PRODUTO");
        report_.detail().setHeight(5);
        auto& address = report_.detail().add<DataText>("endereco", 50, 0, 30, 5);
        address.setField("ENDERECO");
        address.setSuppressRepeated(true);
        address.addReprintOnGroup(*product_);
        auto& box = report_.detail().add<DataText>("caixa", 90, 0, 20, 5);
        box.setField("CAIXA");
    }

    // The address printed beside each box number; "" where it was left out.
    std::vector<std::pair<int, std::string>> addressByBox(const Document& document) {
        // Each box text is found by its left, and the address beside it is matched by left and by
        // the same top on the same page. Both comparisons are exact.
        std::vector<std::pair<int, std::string>> result;
        for (const Page& page : document.pages())
            for (const TextItem* item : page.texts())
                if (item->box.left == 6.35 + 90) {
                    std::string address;
                    for (const TextItem* other : page.texts())
                        if (other->box.left == 6.35 + 50 && other->box.top == item->box.top)
                            address = other->text;
                    result.emplace_back(std::stoi(item->text), address);
                }
        return result;
    }

    TableDataset data_;
    Report report_;
    Group* product_ = nullptr;
};

// Box 2 repeats R1 and is left out. Box 3 changes to R2. Box 4 differs from the R2 before it. Box
// 5 opens product P2, so R1 prints again. Box 6 repeats it.
TEST_F(SuppressionTest, RepeatedValueIsLeftOutAndPrintedAgainAtAGroupsFirstRow) {
    data_.setRows({{core::Variant("P1"), core::Variant("R1"), core::Variant(1)},
                   {core::Variant("P1"), core::Variant("R1"), core::Variant(2)},
                   {core::Variant("P1"), core::Variant("R2"), core::Variant(3)},
                   {core::Variant("P1"), core::Variant("R1"), core::Variant(4)},
                   {core::Variant("P2"), core::Variant("R1"), core::Variant(5)},
                   {core::Variant("P2"), core::Variant("R1"), core::Variant(6)}});
    data_.open();
    const Document document = Generator(report_).generate();
    const std::vector<std::pair<int, std::string>> expected{{1, "R1"}, {2, ""},   {3, "R2"},
                                                            {4, "R1"}, {5, "R1"}, {6, ""}};
    EXPECT_EQ(addressByBox(document), expected);
}

TEST_F(SuppressionTest, RepeatedValueIsPrintedAgainAtTheTopOfAPage) {
    // 297 - 12.7 - 10 - 10 = 264.3 mm of body: the product header and 51 rows fill the first page.
    Rows rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({core::Variant("P1"), core::Variant("R1"), core::Variant(i)});
    data_.setRows(rows);
    data_.open();
    const Document document = Generator(report_).generate();
    ASSERT_EQ(document.pageCount(), 2);
    const auto byBox = addressByBox(document);
    ASSERT_EQ(byBox.size(), 60u);
    EXPECT_EQ(byBox[0].second, "R1");
    EXPECT_EQ(byBox[1].second, "");
    EXPECT_EQ(byBox[50].second, "");
    EXPECT_EQ(byBox[51].second, "R1") << "first row of the second page";
    EXPECT_EQ(byBox[52].second, "");
    // The first text item on page two is the reprinted address.
    EXPECT_EQ(document.page(1).texts().front()->text, "R1");

    // With page reprint off, the 52nd row stays blank; the reprint on the product group is still
    // set.
    report_.element<DataText>("endereco").setReprintOnNewPage(false);
    const auto withoutPageReprint = addressByBox(Generator(report_).generate());
    EXPECT_EQ(withoutPageReprint[51].second, "");
}

// The long text cannot fit a 40 mm line at 8 points and wraps onto several lines. Stretch lets the
// detail band grow, so the next row starts below the last wrapped line.
TEST(DataMemoTest, LongColumnTextWrapsAndTheBandGrows) {
    TableDataset data({{"DESCRICAO_ERRO", sql::FieldType::String}},
                      {{core::Variant("ORA-20001: lançamento sem conta contábil configurada para o evento de venda "
                                      "no estabelecimento informado")},
                       {core::Variant("curto")}});
    data.open();
    Report report;
    report.setPipeline(Pipeline("p", data));
    report.detail().setHeight(4);
    auto& memo = report.detail().add<DataMemo>("descricao", 100, 0, 40, 4);
    memo.setField("DESCRICAO_ERRO");
    memo.setFont({"Arial", 8});
    memo.setStretch(true);

    const Document document = Generator(report).generate();
    const auto items = document.page(0).texts();
    ASSERT_GE(items.size(), 4u);
    const TextItem* last = items.back();
    EXPECT_EQ(last->text, "curto");
    EXPECT_GT(items.size(), 3u);
    // The second row starts under the last line of the first.
    EXPECT_NEAR(last->box.top, items[items.size() - 2]->box.bottom(), 1e-9);
    // The second row starts past 6.35 + 4, where an unstretched first detail band would have
    // ended.
    EXPECT_GT(last->box.top, 6.35 + 4 + 1e-9);
    // Every wrapped line keeps the memo's 40 mm width.
    for (size_t i = 0; i + 1 < items.size(); ++i)
        EXPECT_EQ(items[i]->box.width, 40);
}

}  // namespace
