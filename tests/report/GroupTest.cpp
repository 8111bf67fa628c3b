#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/DataText.h"
#include "platform/report/Generator.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/SystemValue.h"
#include "platform/report/Total.h"
#include "tests/report/support/DocumentText.h"
#include "tests/report/support/TableDataset.h"

using namespace report;
using namespace reporttest;

namespace {

const Columns kColumns{{"LINHA", sql::FieldType::Integer},
                       {"DESCRICAO", sql::FieldType::String},
                       {"PRODUTO", sql::FieldType::String},
                       {"CAIXAS", sql::FieldType::Float},
                       {"PESO", sql::FieldType::Float}};

std::vector<core::Variant> row(int line, const std::string& description, const std::string& product, double boxes,
                               double weight) {
    return {core::Variant(line), core::Variant(description), core::Variant(product), core::Variant(boxes),
            core::Variant(weight)};
}

Rows repeated(int count, int line, const std::string& description) {
    Rows rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(row(line, description, description + " " + std::to_string(i + 1), 1, 1));
    return rows;
}

Rows concat(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Total& addTotal(Band& band, const std::string& name, double left, const std::string& field, const Group* reset,
                const std::string& format) {
    auto& total = band.add<Total>(name, left, 0, 20, 5);
    total.setField(field);
    total.setResetGroup(reset);
    total.setDisplayFormat(format);
    total.setBlankWhenZero(true);
    total.setAlignment(Alignment::Right);
    return total;
}

// A4 portrait, 20 mm page header and 10 mm page footer: 254.3 mm of body, 50 detail rows of 5 mm.
class GroupTest : public ::testing::Test {
protected:
    GroupTest() : data_(kColumns, {}) {
        report_.setPipeline(Pipeline("DBPipeline_Linha", data_));
        report_.pageHeader().setHeight(20);
        report_.pageFooter().setHeight(10);
        auto& page = report_.pageFooter().add<SystemValue>("page", 150, 0, 47, 5);
        page.setKind(SystemValue::Kind::PageSetDescription);
        report_.detail().setHeight(5);
        report_.detail().add<DataText>("produto", 0, 0, 40, 5).setField("PRODUTO");
    }

    Group& lineGroup() {
        Group& group = report_.addGroup("ppGroup1");
        group.setBreakField("LINHA");
        group.header().setHeight(5);
        group.header().add<Label>("linhaCaption", 0, 0, 15, 5).setText("Linha");
        group.header().add<DataText>("linha", 15, 0, 60, 5).setField("DESCRICAO");
        group.footer().setHeight(5);
        return group;
    }

    Document generate(Rows rows) {
        data_.setRows(std::move(rows));
        data_.open();
        Generator generator(report_);
        return generator.generate();
    }

    TableDataset data_;
    Report report_{"ppReport_Linha"};
};

TEST_F(GroupTest, HeadersAndFootersFrameEachGroupWithItsTotals) {
    Group& group = lineGroup();
    auto& boxes = report_.detail().add<DataText>("caixas", 100, 0, 20, 5);
    boxes.setField("CAIXAS");
    boxes.setDisplayFormat("#,0;-#,0");
    boxes.setBlankWhenZero(true);
    addTotal(group.footer(), "sumCaixas", 100, "CAIXAS", &group, "#,0;-#,0");
    addTotal(group.footer(), "sumPeso", 120, "PESO", &group, "#,0.000;-#,0.000");
    addTotal(group.footer(), "count", 140, "CAIXAS", &group, "#,0;-#,0").setKind(Total::Kind::Count);
    report_.summary().setHeight(5);
    addTotal(report_.summary(), "allCaixas", 100, "CAIXAS", nullptr, "#,0;-#,0");
    addTotal(report_.summary(), "allPeso", 120, "PESO", nullptr, "#,0.000;-#,0.000");

    const Document document =
        generate({row(1, "Bovino", "A", 10, 100.5), row(1, "Bovino", "B", 0, 0), row(1, "Bovino", "C", 1500, 20.25),
                  row(2, "Suíno", "D", 3, 7), row(2, "Suíno", "E", 0, 0), row(3, "Ovino", "F", 0, 0)});

    ASSERT_EQ(document.pageCount(), 1);
    // Sums since the group's break; a zero sum prints blank (the third line has only zeros), the count does not.
    const std::vector<std::string> expected{"Linha",        "Bovino", "A",     "10",    "B", "C", "1.500", "1.510",
                                            "120,750",      "3",      "Linha", "Suíno", "D", "3", "E",     "3",
                                            "7,000",        "2",      "Linha", "Ovino", "F", "1", "1.513", "127,750",
                                            "Página 1 de 1"};
    EXPECT_EQ(texts(document.page(0)), expected);
    // The total stands under its detail column.
    EXPECT_DOUBLE_EQ(findText(document, "1.510")->box.left, findText(document, "1.500")->box.left);
}

TEST_F(GroupTest, OuterBreakAlsoBreaksTheInnerGroup) {
    Group& outer = lineGroup();
    Group& inner = report_.addGroup("ppGroup2");
    inner.setBreakField("DESCRICAO");
    inner.footer().setHeight(5);
    addTotal(inner.footer(), "count", 100, "PESO", &inner, "'itens: '0").setKind(Total::Kind::Count);
    (void)outer;

    // The description stays "X" across the change of line: the inner group still breaks there.
    const Document document = generate({row(1, "X", "a", 1, 1), row(1, "X", "b", 1, 1), row(2, "X", "c", 1, 1)});

    EXPECT_EQ(texts(document.page(0)), (std::vector<std::string>{"Linha", "X", "a", "b", "itens: 2", "Linha", "X", "c",
                                                                 "itens: 1", "Página 1 de 1"}));
}

TEST_F(GroupTest, BreakOnPrintedTextJoinsRowsThatPrintTheSame) {
    Group& group = report_.addGroup("camara");
    group.header().setHeight(5);
    auto& description = group.header().add<DataText>("descricaoCamara", 0, 0, 60, 5);
    description.setField("DESCRICAO");
    group.setBreakElement(description);
    group.footer().setHeight(5);
    addTotal(group.footer(), "count", 100, "PESO", &group, "0").setKind(Total::Kind::Count);

    // Lines 1 and 2 are different keys that print the same description: one group.
    const Document document =
        generate({row(1, "Câmara 01", "a", 1, 1), row(2, "Câmara 01", "b", 1, 1), row(3, "Câmara 02", "c", 1, 1)});

    EXPECT_EQ(texts(document.page(0)),
              (std::vector<std::string>{"Câmara 01", "a", "b", "2", "Câmara 02", "c", "1", "Página 1 de 1"}));
}

TEST_F(GroupTest, KeepTogetherMovesAGroupThatFitsOnOnePageToTheNext) {
    Group& group = lineGroup();
    group.setKeepTogether(true);
    addTotal(group.footer(), "sum", 100, "CAIXAS", &group, "0");
    report_.summary().setHeight(5);
    addTotal(report_.summary(), "all", 100, "CAIXAS", nullptr, "'total '0");

    // Line 1 takes 210 mm; line 2 needs 60 mm and only 44.3 mm are left; line 3 (310 mm) fits on no page.
    const Document document =
        generate(concat(concat(repeated(40, 1, "Bovino"), repeated(10, 2, "Suíno")), repeated(60, 3, "Ovino")));

    EXPECT_EQ(pageOf(document, "Bovino"), 0);
    EXPECT_EQ(pageOf(document, "Suíno"), 1);
    EXPECT_EQ(pageOf(document, "Suíno 10"), 1);
    EXPECT_DOUBLE_EQ(findText(document, "Suíno")->box.top, 6.35 + 20);
    // A group that fits on no page starts where it is.
    EXPECT_EQ(pageOf(document, "Ovino"), 1);
    EXPECT_EQ(countText(document, "Suíno"), 1);
    EXPECT_EQ(countText(document, "Suíno 1"), 1);
    // Totals survive the move: each group's sum once, and the report's total.
    EXPECT_EQ(countText(document, "40"), 1);
    EXPECT_EQ(countText(document, "10"), 1);
    EXPECT_EQ(countText(document, "60"), 1);
    EXPECT_NE(findText(document, "total 110"), nullptr);
}

// While the report generates, the pages it calls final are the ones the document ends with: a keep-together
// group that may still move holds its pages back, one taller than a page does not.
TEST_F(GroupTest, ProgressCallsFinalOnlyPagesNoMoveTakesBack) {
    lineGroup().setKeepTogether(true);
    // Line 1 fills most of page 1; line 2 moves to page 2; line 3 (160 rows) runs on to page 5; line 4 ends it.
    data_.setRows(concat(concat(concat(repeated(40, 1, "Bovino"), repeated(10, 2, "Suíno")), repeated(160, 3, "Ovino")),
                         repeated(5, 4, "Caprino")));
    data_.open();
    struct Seen {
        int finalPages;
        std::vector<std::vector<std::string>> pages;
    };
    std::vector<Seen> seen;
    Generator generator(report_);
    generator.setProgress([&](const Document& partial, int finalPages) {
        Seen s{finalPages, {}};
        for (int p = 0; p < finalPages; ++p)
            s.pages.push_back(texts(partial.page(p)));
        seen.push_back(std::move(s));
    });
    const Document document = generator.generate();

    ASSERT_EQ(document.pageCount(), 5);
    ASSERT_FALSE(seen.empty());
    int before = 0;
    for (const Seen& s : seen) {
        EXPECT_GE(s.finalPages, before);
        before = s.finalPages;
        for (int p = 0; p < s.finalPages; ++p) {
            std::vector<std::string> expected = texts(document.page(p));
            for (std::string& text : expected)
                if (text.rfind("Página", 0) == 0)
                    text = "Página " + std::to_string(p + 1);  // the count comes with the last page
            EXPECT_EQ(s.pages[p], expected) << "page " << p + 1 << " when " << s.finalPages << " were final";
        }
    }
    EXPECT_EQ(seen.back().finalPages, 4) << "line 3 cannot move: its pages are final while it prints";
}

TEST_F(GroupTest, WithoutKeepTogetherAGroupStartsWhereTheLastEnded) {
    lineGroup();
    const Document document = generate(concat(repeated(40, 1, "Bovino"), repeated(10, 2, "Suíno")));
    EXPECT_EQ(pageOf(document, "Suíno"), 0);
    EXPECT_EQ(pageOf(document, "Suíno 10"), 1);
}

// A group header never ends a page: with its first row it starts the next one, and the group's totals come out as
// without the move. Line 1 takes its header, 47 rows and its footer: 245 mm of the 254.3 mm body (247 with an
// inner header of 2 mm); the header of line 2 would fit under it, not with its first row.
void expectLine2StartsThePage(const Document& document, int innerHeaders) {
    ASSERT_EQ(document.pageCount(), 2);
    const std::vector<std::string> page1 = texts(document.page(0));
    ASSERT_GE(page1.size(), 2u);
    EXPECT_EQ(page1[page1.size() - 2], "soma 47") << "line 1's footer ends the body of page 1";
    EXPECT_EQ(pageOf(document, "Suíno"), 1);
    EXPECT_EQ(countText(document, "Suíno"), 1);
    EXPECT_DOUBLE_EQ(findText(document, "Suíno")->box.top, 6.35 + 20);
    EXPECT_EQ(pageOf(document, "Suíno 1"), 1);
    EXPECT_EQ(countText(document, "Grupo"), innerHeaders);
    EXPECT_NE(findText(document, "soma 3"), nullptr);
}

TEST_F(GroupTest, HeaderGoesToTheNextPageWithItsFirstRow) {
    Group& group = lineGroup();
    addTotal(group.footer(), "sum", 100, "CAIXAS", &group, "'soma '0");
    expectLine2StartsThePage(generate(concat(repeated(47, 1, "Bovino"), repeated(3, 2, "Suíno"))), 0);
}

TEST_F(GroupTest, HeaderPrintedAgainOnContinuedPagesMovesOnlyOnce) {
    Group& group = lineGroup();
    group.setReprintHeaderOnNewPage(true);
    addTotal(group.footer(), "sum", 100, "CAIXAS", &group, "'soma '0");
    expectLine2StartsThePage(generate(concat(repeated(47, 1, "Bovino"), repeated(3, 2, "Suíno"))), 0);
}

TEST_F(GroupTest, NestedHeadersGoTogetherWithTheFirstRow) {
    Group& group = lineGroup();
    addTotal(group.footer(), "sum", 100, "CAIXAS", &group, "'soma '0");
    Group& inner = report_.addGroup("ppGroup2");
    inner.setBreakField("DESCRICAO");
    inner.header().setHeight(2);
    inner.header().add<Label>("grupoCaption", 0, 0, 15, 2).setText("Grupo");
    expectLine2StartsThePage(generate(concat(repeated(47, 1, "Bovino"), repeated(3, 2, "Suíno"))), 2);
}

TEST_F(GroupTest, PageNumberRestartsWithEachGroup) {
    Group& group = lineGroup();
    group.setResetPageNumber(true);

    // Line 1: header and 70 rows need two pages; line 2 one page; line 3 one page.
    const Document document =
        generate(concat(concat(repeated(70, 1, "Bovino"), repeated(10, 2, "Suíno")), repeated(3, 3, "Ovino")));

    ASSERT_EQ(document.pageCount(), 4);
    const char* expected[] = {"Página 1 de 2", "Página 2 de 2", "Página 1 de 1", "Página 1 de 1"};
    for (int p = 0; p < 4; ++p)
        EXPECT_NE(document.page(p).findText(expected[p]), nullptr) << "page " << p + 1;
    EXPECT_EQ(pageOf(document, "Suíno"), 2);
    EXPECT_EQ(pageOf(document, "Ovino"), 3);
    EXPECT_EQ(document.page(1).number(), 2);
    EXPECT_EQ(document.page(2).number(), 1);
}

TEST_F(GroupTest, ReprintedHeaderOnContinuedPagesButNotOverALoneFooter) {
    Group& group = lineGroup();
    group.header().setHeight(4.3);
    report_.element<Label>("linhaCaption").setHeight(4.3);
    report_.element<DataText>("linha").setHeight(4.3);
    group.setReprintHeaderOnNewPage(true);
    group.footer().add<Label>("fim", 0, 0, 40, 5).setText("Fim da linha");

    struct Case {
        const char* name;
        int rows;
        double rowHeight;
        bool headerOnSecondPage;
    };
    // 4.3 mm of header and 50 rows of 5 mm, or one of 250 mm, fill the body exactly (254.3 mm). The footer takes
    // the 50th row along; the row of 250 mm cannot go along, and the footer moves on alone.
    const Case cases[] = {{"footer alone", 1, 250, false},
                          {"last row goes with the footer", 50, 5, true},
                          {"rows continue", 60, 5, true}};
    for (const Case& c : cases) {
        report_.detail().setHeight(c.rowHeight);
        const Document document = generate(repeated(c.rows, 1, "Bovino"));
        ASSERT_EQ(document.pageCount(), 2) << c.name;
        EXPECT_EQ(pageOf(document, "Fim da linha"), 1) << c.name;
        EXPECT_EQ(document.page(1).findText("Bovino") != nullptr, c.headerOnSecondPage) << c.name;
    }
}

TEST_F(GroupTest, NewPageGroupStartsEachGroupOnItsOwnPage) {
    lineGroup().setNewPage(true);
    const Document document = generate(concat(repeated(2, 1, "Bovino"), repeated(2, 2, "Suíno")));
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(pageOf(document, "Suíno"), 1);
    EXPECT_NE(document.page(1).findText("Página 2 de 2"), nullptr);
}

TEST_F(GroupTest, GroupOnAMissingFieldIsAClearError) {
    report_.addGroup("bad").setBreakField("NAO_EXISTE");
    data_.open();
    try {
        Generator(report_).generate();
        FAIL() << "expected an error";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("NAO_EXISTE"), std::string::npos) << e.what();
    }
}

// Page boundaries with up to three nested groups. The body is exactly 51 slots of 5 mm: every header, row,
// footer and the summary takes one slot. A footer or the summary never stands alone on a page: the row before it
// goes along; a header never ends a page: the headers below it and the first row go along, also when a
// keep-together group moves.
class PageBoundaryTest : public ::testing::Test {
protected:
    struct Run {
        std::string keys[3];  // the break values of the three levels
        int rows;
    };
    struct Case {
        const char* name;
        int levels;
        int keepTogetherLevel;  // -1: none
        std::vector<Run> runs;
        std::vector<std::pair<std::string, int>> pages;  // a text and the page it must print on
    };

    PageBoundaryTest()
        : data_({{"G1", sql::FieldType::String},
                 {"G2", sql::FieldType::String},
                 {"G3", sql::FieldType::String},
                 {"NAME", sql::FieldType::String}},
                {}) {}

    Document generate(const Case& c) {
        Report report("boundaries");
        report.setPipeline(Pipeline("DBPipeline_Boundaries", data_));
        report.pageHeader().setHeight(19.3);
        report.pageFooter().setHeight(10);
        report.detail().setHeight(5);
        report.detail().add<DataText>("name", 20, 0, 40, 5).setField("NAME");
        for (int level = 0; level < c.levels; ++level) {
            const std::string field = "G" + std::to_string(level + 1);
            Group& group = report.addGroup("group" + std::to_string(level + 1));
            group.setBreakField(field);
            group.setKeepTogether(level == c.keepTogetherLevel);
            group.header().setHeight(5);
            group.header().add<DataText>(field + "Header", 0, 0, 40, 5).setField(field);
            group.footer().setHeight(5);
            auto& count = group.footer().add<Total>(field + "Count", 100, 0, 40, 5);
            count.setField("NAME");
            count.setKind(Total::Kind::Count);
            count.setResetGroup(&group);
            count.setDisplayFormat("'total" + std::to_string(level + 1) + " '0");
        }
        report.summary().setHeight(5);
        report.summary().add<Label>("grandTotal", 100, 0, 40, 5).setText("TOTAL GERAL");
        Rows rows;
        for (const Run& run : c.runs)
            for (int i = 1; i <= run.rows; ++i)
                rows.push_back({core::Variant(run.keys[0]), core::Variant(run.keys[1]), core::Variant(run.keys[2]),
                                core::Variant(run.keys[c.levels - 1] + " " + std::to_string(i))});
        data_.setRows(rows);
        data_.open();
        return Generator(report).generate();
    }

    TableDataset data_;
};

bool totalsText(const std::string& text) { return text.rfind("total", 0) == 0 || text == "TOTAL GERAL"; }
bool headerText(const std::string& text) { return text.find(' ') == std::string::npos && !totalsText(text); }

TEST_F(PageBoundaryTest, TotalsKeepTheirRowAndHeadersTheirFirstRow) {
    const Case cases[] = {
        {"totals line at the exact page end",
         1,
         -1,
         {{{"A"}, 48}},
         {{"A 48", 0}, {"total1 48", 0}, {"TOTAL GERAL", 0}}},
        {"footer one slot past the page end", 1, -1, {{{"A"}, 50}}, {{"A 49", 0}, {"A 50", 1}, {"total1 50", 1}}},
        {"summary one slot past the page end", 1, -1, {{{"A"}, 49}}, {{"A 48", 0}, {"A 49", 1}, {"TOTAL GERAL", 1}}},
        {"inner and outer footers past the page end",
         2,
         -1,
         {{{"F", "G"}, 49}},
         {{"G 48", 0}, {"G 49", 1}, {"total2 49", 1}, {"total1 49", 1}}},
        // Line B's rows fill page 2 exactly.
        {"group whose rows exactly fill a page",
         1,
         -1,
         {{{"A"}, 39}, {{"B"}, 60}},
         {{"total1 39", 0}, {"B 9", 0}, {"B 59", 1}, {"B 60", 2}, {"total1 60", 2}}},
        {"two headers at the page end, the inner group kept together",
         2,
         1,
         {{{"F1", "G1"}, 40}, {{"F2", "G2"}, 10}},
         {{"total1 40", 0}, {"F2", 1}, {"G2", 1}, {"G2 1", 1}}},
        {"three headers at the page end, the innermost group kept together",
         3,
         2,
         {{{"F1", "G1", "H1"}, 40}, {{"F2", "G2", "H2"}, 10}},
         {{"total1 40", 0}, {"F2", 1}, {"G2", 1}, {"H2", 1}, {"H2 1", 1}}},
        {"three headers at the page end, the middle group kept together",
         3,
         1,
         {{{"F1", "G1", "H1"}, 40}, {{"F2", "G2", "H2"}, 10}},
         {{"total1 40", 0}, {"F2", 1}, {"G2", 1}, {"H2", 1}, {"H2 1", 1}}},
        {"three headers at the page end, none kept together",
         3,
         -1,
         {{{"F1", "G1", "H1"}, 42}, {{"F2", "G2", "H2"}, 3}},
         {{"total1 42", 0}, {"F2", 1}, {"G2", 1}, {"H2", 1}, {"H2 1", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Document document = generate(c);
        for (const auto& [text, page] : c.pages)
            EXPECT_EQ(pageOf(document, text), page) << text;
        for (int p = 0; p < document.pageCount(); ++p) {
            const std::vector<std::string> page = texts(document.page(p));
            ASSERT_FALSE(page.empty()) << "page " << p + 1;
            EXPECT_FALSE(std::all_of(page.begin(), page.end(), totalsText)) << "page " << p + 1 << " holds only totals";
            EXPECT_FALSE(headerText(page.back())) << "page " << p + 1 << " ends with the header " << page.back();
        }
        // Whatever moved, every row and total prints once.
        EXPECT_EQ(countText(document, "TOTAL GERAL"), 1);
    }
}

}  // namespace
