#include <map>

#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/report/DataText.h"
#include "platform/report/Generator.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/Rule.h"
#include "platform/report/SubReport.h"
#include "tests/report/support/DocumentText.h"
#include "tests/report/support/TableDataset.h"

using namespace report;
using namespace reporttest;

namespace {

constexpr double kMargin = 6.35;
// The box-list columns start 6.35, 55.67, 105.0 and 154.32 mm from the paper's edge: from the margin, these.
const std::vector<double> kColumnLefts{0, 49.32, 98.65, 147.97};

// A summary row per product (master) and its boxes (detail lists), which a detail event reopens for the row the
// master stands on, as the box lists of the stock report do.
class SubReportTest : public ::testing::Test {
protected:
    SubReportTest()
        : master_({{"ID", sql::FieldType::Integer}, {"DESCRICAO", sql::FieldType::String}}, {}),
          boxes_(boxColumns(), {}), addressed_(boxColumns(), {}) {
        boxes_.source = [this] { return boxesOf(unaddressed_); };
        addressed_.source = [this] { return boxesOf(addressedBoxes_); };
        report_.setPipeline(Pipeline("DBPipeline_Linha", master_));
        report_.pageHeader().setHeight(10);
        report_.pageHeader().add<Label>("titulo", 0, 0, 100, 5).setText("Estoque");
        report_.pageFooter().setHeight(10);
        Band& detail = report_.detail();
        detail.setHeight(15);
        detail.setAutoHeight(true);
        detail.add<DataText>("descricao", 0, 0, 60, 5).setField("DESCRICAO");
        first_ = &addList(detail, "ppSRL", 5, boxes_, "Etiquetas");
        second_ = &addList(detail, "ppSubReportEnderecadas", 10, addressed_, "Endereçadas");
        second_->setShiftWithStretch(true);
        second_->setVisible(false);
        detail.beforePrint = [this](Band&) {
            ++detailEvents_;
            currentId_ = master_.fieldByName("ID").asInteger();
            first_->setVisible(analytic_);
            if (analytic_) {
                boxes_.close();
                boxes_.open();
            }
            second_->setVisible(analytic_ && groupAddressed_);
            if (second_->visible()) {
                addressed_.close();
                addressed_.open();
            }
            report_.element<Label>("ppSRLTitulo").setText(second_->visible() ? "Não Endereçadas" : "Etiquetas");
        };
    }

    static Columns boxColumns() {
        return {{"ID", sql::FieldType::Integer},
                {"DATA_PRODUCAO", sql::FieldType::Date},
                {"NUMERO_CAIXA", sql::FieldType::Integer}};
    }

    // Title 4 mm, column captions 4 mm, one line of boxes 3.5 mm: production date, a 2 mm dash, box number.
    SubReport& addList(Band& band, const std::string& name, double top, TableDataset& data, const std::string& title) {
        auto& list = band.add<SubReport>(name, 0, top, 197.3, 5);
        ChildReport& child = list.report();
        child.setPipeline(Pipeline("DBPipeline_" + name, data));
        child.setColumnLefts(kColumnLefts);
        child.title().setHeight(4);
        auto& titleLabel = child.title().add<Label>(name + "Titulo", 0, 0, 40, 4);
        titleLabel.setText(title);
        titleLabel.setFont({"Arial", 7, true});
        child.columnHeader().setHeight(4);
        child.columnHeader().add<Label>(name + "Producao", 0, 0, 20, 4).setText("Produção");
        child.columnHeader().add<Label>(name + "Etiqueta", 22, 0, 20, 4).setText("Etiqueta");
        child.detail().setHeight(3.5);
        auto& date = child.detail().add<DataText>(name + "Data", 0, 0, 20, 3.5);
        date.setField("DATA_PRODUCAO");
        date.setDisplayFormat("dd/mm/yyyy");
        child.detail().add<Rule>(name + "Traco", 20, 1.75, 2, 0);
        child.detail().add<DataText>(name + "Caixa", 22, 0, 20, 3.5).setField("NUMERO_CAIXA");
        return list;
    }

    Rows boxesOf(const std::map<int64_t, std::vector<int>>& boxes) {
        Rows rows;
        const auto found = boxes.find(master_.fieldByName("ID").asInteger());
        if (found != boxes.end())
            for (int number : found->second)
                rows.push_back({core::Variant(static_cast<int>(currentId_)),
                                core::Variant::date(core::EncodeDate(2024, 1, 2)), core::Variant(number)});
        return rows;
    }

    Document generate(Rows masterRows) {
        master_.setRows(std::move(masterRows));
        master_.open();
        return Generator(report_).generate();
    }

    TableDataset master_;
    TableDataset boxes_;
    TableDataset addressed_;
    std::map<int64_t, std::vector<int>> unaddressed_;
    std::map<int64_t, std::vector<int>> addressedBoxes_;
    Report report_{"ppReport_Linha"};
    SubReport* first_ = nullptr;
    SubReport* second_ = nullptr;
    bool analytic_ = true;
    bool groupAddressed_ = false;
    int64_t currentId_ = 0;
    int detailEvents_ = 0;
};

TEST_F(SubReportTest, BoxesFillFourColumnsAcrossThenDown) {
    unaddressed_[1] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
    const Document document = generate({{core::Variant(1), core::Variant("Picanha")}});

    ASSERT_EQ(document.pageCount(), 1);
    const double rowTop = kMargin + 10;
    EXPECT_DOUBLE_EQ(findText(document, "Picanha")->box.top, rowTop);
    EXPECT_DOUBLE_EQ(findText(document, "Etiquetas")->box.top, rowTop + 5);
    EXPECT_EQ(countText(document, "Produção"), 4) << "column captions in every column";
    EXPECT_EQ(countText(document, "Etiqueta"), 4);
    for (int k = 0; k < 10; ++k) {
        const TextItem* box = findText(document, std::to_string(101 + k));
        ASSERT_NE(box, nullptr) << k;
        EXPECT_DOUBLE_EQ(box->box.left, kMargin + kColumnLefts[k % 4] + 22) << "box " << 101 + k;
        EXPECT_DOUBLE_EQ(box->box.top, rowTop + 5 + 4 + 4 + 3.5 * (k / 4)) << "box " << 101 + k;
    }
    EXPECT_EQ(countText(document, "02/01/2024"), 10);
    const auto captions = findAll(document, "Produção");
    for (int c = 0; c < 4; ++c)
        EXPECT_DOUBLE_EQ(captions[c]->box.left, kMargin + kColumnLefts[c]);
}

TEST_F(SubReportTest, SecondListPrintsBelowWhateverTheFirstTook) {
    groupAddressed_ = true;
    unaddressed_[1] = {101, 102, 103, 104, 105, 106};
    addressedBoxes_[1] = {201, 202, 203};
    unaddressed_[2] = {301};
    const Document document =
        generate({{core::Variant(1), core::Variant("Picanha")}, {core::Variant(2), core::Variant("Alcatra")}});

    const double rowTop = kMargin + 10;
    EXPECT_EQ(findText(document, "Não Endereçadas")->box.top, rowTop + 5);
    // The first list took 4 + 4 + 2 lines of 3.5 mm = 15 mm from 5 mm down.
    const TextItem* addressedTitle = findText(document, "Endereçadas");
    ASSERT_NE(addressedTitle, nullptr);
    EXPECT_DOUBLE_EQ(addressedTitle->box.top, rowTop + 5 + 15);
    EXPECT_DOUBLE_EQ(findText(document, "201")->box.top, rowTop + 20 + 8);
    // The next summary row starts under the second list (one line: 11.5 mm); its own lists follow it.
    EXPECT_DOUBLE_EQ(findText(document, "Alcatra")->box.top, rowTop + 20 + 11.5);
    EXPECT_EQ(countText(document, "Não Endereçadas"), 2);
    EXPECT_EQ(countText(document, "Endereçadas"), 1) << "row 2 has no addressed boxes to list";
    EXPECT_EQ(countText(document, "Etiquetas"), 0);
    EXPECT_DOUBLE_EQ(findText(document, "301")->box.top, rowTop + 31.5 + 5 + 8);
}

TEST_F(SubReportTest, EachRowListsOnlyItsOwnBoxesReadFromTheMastersCurrentRow) {
    unaddressed_[1] = {101, 102};
    unaddressed_[3] = {301};
    const Document document = generate({{core::Variant(1), core::Variant("Picanha")},
                                        {core::Variant(2), core::Variant("Alcatra")},
                                        {core::Variant(3), core::Variant("Maminha")}});

    EXPECT_EQ(boxes_.openCount(), 3) << "reopened for every row";
    EXPECT_EQ(detailEvents_, 3);
    EXPECT_EQ(countText(document, "101"), 1);
    EXPECT_EQ(countText(document, "301"), 1);
    // Row 2 has no boxes: its list takes no space and row 3 follows it directly.
    EXPECT_DOUBLE_EQ(findText(document, "Maminha")->box.top, findText(document, "Alcatra")->box.top + 5);
    EXPECT_GT(findText(document, "301")->box.top, findText(document, "Maminha")->box.top);
}

TEST_F(SubReportTest, SyntheticModeHidesTheListsAndOpensNoDetailQuery) {
    analytic_ = false;
    unaddressed_[1] = {101, 102};
    const Document document =
        generate({{core::Variant(1), core::Variant("Picanha")}, {core::Variant(2), core::Variant("Alcatra")}});
    EXPECT_EQ(boxes_.openCount(), 0);
    EXPECT_EQ(findText(document, "101"), nullptr);
    EXPECT_EQ(findText(document, "Etiquetas"), nullptr);
    // The rows follow each other directly.
    EXPECT_DOUBLE_EQ(findText(document, "Alcatra")->box.top, findText(document, "Picanha")->box.top + 5);
}

TEST_F(SubReportTest, LongListContinuesOnTheNextPageUnderItsColumnCaptions) {
    // 297 - 12.7 - 20 = 264.3 mm of body; the row, title and captions take 13 mm, so 71 lines (248.5 mm) fit.
    std::vector<int> many;
    for (int n = 1; n <= 400; ++n)
        many.push_back(1000 + n);
    unaddressed_[1] = many;
    const Document document =
        generate({{core::Variant(1), core::Variant("Picanha")}, {core::Variant(2), core::Variant("Alcatra")}});

    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(pageOf(document, "1284"), 0) << "line 71, last of page 1";
    EXPECT_EQ(pageOf(document, "1285"), 1);
    EXPECT_EQ(document.page(1).texts()[0]->text, "Estoque") << "page header first";
    EXPECT_NE(document.page(1).findText("Produção"), nullptr) << "captions again on the new page";
    EXPECT_DOUBLE_EQ(findText(document, "1285")->box.top, kMargin + 10 + 4);
    EXPECT_EQ(countText(document, "Etiquetas"), 1) << "the title prints once";
    EXPECT_EQ(pageOf(document, "Alcatra"), 1);
    EXPECT_DOUBLE_EQ(findText(document, "Alcatra")->box.top, kMargin + 10 + 4 + 29 * 3.5);
}

// A page never ends with a list's title or captions, nor with a row whose list starts on the next page: what
// would be left alone goes to the next page with the first line of boxes.
// The row's last line of boxes takes the summary along: 264.3 mm of body hold the row's 13 mm and 71 lines of
// 3.5 mm, but not the summary's 5 mm under them.
TEST_F(SubReportTest, LastLineOfBoxesGoesWithTheTotalsThatCloseTheRow) {
    report_.summary().setHeight(5);
    report_.summary().add<Label>("total", 0, 0, 40, 5).setText("TOTAL");
    for (int k = 1; k <= 284; ++k)
        unaddressed_[1].push_back(1000 + k);
    const Document document = generate({{core::Variant(1), core::Variant("Picanha")}});

    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(pageOf(document, "1280"), 0);
    EXPECT_EQ(pageOf(document, "1281"), 1);
    EXPECT_EQ(pageOf(document, "1284"), 1);
    EXPECT_EQ(pageOf(document, "TOTAL"), 1);
    EXPECT_NE(document.page(1).findText("Produção"), nullptr) << "the column captions head the moved line";
}

TEST_F(SubReportTest, TitleCaptionsAndTheirRowGoWithTheFirstLineOfBoxes) {
    std::vector<int> seventyLines;
    for (int n = 1; n <= 280; ++n)
        seventyLines.push_back(1000 + n);
    struct Case {
        const char* name;
        bool groupAddressed;
        const char* firstOfPage2;  // the text that opens the second page's body
        const char* stillOnPage1;  // the last text of the first page's body
    };
    // Row 1 ends 5 + 8 + 70 * 3.5 = 258 mm down the 264.3 mm body: 6.3 mm are left. Row 2 (5 mm) would fit
    // there without its title, captions and first line (16.5 mm); the addressed title (4 mm) without its
    // captions and first line (11.5 mm).
    const Case cases[] = {{"next row with its list", false, "Alcatra", "1280"},
                          {"addressed list of the same row", true, "Endereçadas", "1280"}};
    for (const Case& c : cases) {
        groupAddressed_ = c.groupAddressed;
        unaddressed_ = {{1, seventyLines}, {2, {2001}}};
        addressedBoxes_ = {{1, {201, 202}}};
        const Document document =
            generate({{core::Variant(1), core::Variant("Picanha")}, {core::Variant(2), core::Variant("Alcatra")}});
        ASSERT_EQ(document.pageCount(), 2) << c.name;
        EXPECT_EQ(pageOf(document, c.stillOnPage1), 0) << c.name;
        EXPECT_EQ(texts(document.page(0)).back(), c.stillOnPage1) << c.name;
        EXPECT_EQ(texts(document.page(1))[1], c.firstOfPage2) << c.name;
        EXPECT_DOUBLE_EQ(findText(document, c.firstOfPage2)->box.top, kMargin + 10) << c.name;
        EXPECT_EQ(countText(document, c.firstOfPage2), 1) << c.name;
        EXPECT_EQ(countText(document, "2001"), 1) << c.name;
        EXPECT_EQ(pageOf(document, "2001"), 1) << c.name;
    }
}

TEST_F(SubReportTest, ShiftingElementUnderAListPrintsAfterIt) {
    report_.detail().setHeight(20);
    auto& note = report_.detail().add<Label>("rodape", 0, 16, 40, 4);
    note.setText("fim da lista");
    note.setShiftWithStretch(true);
    unaddressed_[1] = {101, 102, 103, 104, 105};
    const Document document = generate({{core::Variant(1), core::Variant("Picanha")}});
    // The list ends 5 + 4 + 4 + 2 * 3.5 = 20 mm under the row's top; the note kept its 6 mm from the list's
    // design bottom (10 mm, as the second list is hidden).
    EXPECT_DOUBLE_EQ(findText(document, "fim da lista")->box.top, kMargin + 10 + 20 + 6);
}

TEST_F(SubReportTest, ListInsideAListIsAClearError) {
    first_->report().detail().add<SubReport>("inner", 0, 0, 10, 3);
    unaddressed_[1] = {101};
    master_.setRows({{core::Variant(1), core::Variant("Picanha")}});
    master_.open();
    EXPECT_THROW(Generator(report_).generate(), core::Exception);
}

}  // namespace
