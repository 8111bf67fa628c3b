/*
 * Checks the beforePrint events of report bands and the rules that follow from them. The tests
 * cover the order in which events fire, the dataset row current in each event, and element changes
 * made in a detail event. They also cover hidden bands and an error thrown by an event, and finish
 * with lookup and validation errors for elements and groups. The fixture opens a three-row
 * dataset, groups it on LINHA, and gives every band a height, so each band fires once per
 * occurrence.
 */
#include <gtest/gtest.h>

#include "platform/report/DataText.h"
#include "platform/report/Generator.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "tests/report/support/DocumentText.h"
#include "tests/report/support/TableDataset.h"

using namespace report;
using namespace reporttest;

namespace {

class EventsTest : public ::testing::Test {
protected:
    // Rows 10 and 11 share LINHA 1 and row 20 has LINHA 2, which gives two groups.
    EventsTest()
        : data_({{"LINHA", sql::FieldType::Integer}, {"CODIGO", sql::FieldType::Integer}},
                {{core::Variant(1), core::Variant(10)},
                 {core::Variant(1), core::Variant(11)},
                 {core::Variant(2), core::Variant(20)}}) {
        data_.open();
        report_.setPipeline(Pipeline("p", data_));
        report_.pageHeader().setHeight(10);
        report_.pageFooter().setHeight(10);
        group_ = &report_.addGroup("linha");
        group_->setBreakField("LINHA");
        group_->header().setHeight(5);
        group_->footer().setHeight(5);
        report_.detail().setHeight(5);
        // The report owns the element; code_ points at it so tests can change it between rows.
        code_ = &report_.detail().add<DataText>("codigo", 0, 0, 20, 5);
        code_->setField("CODIGO");
        report_.summary().setHeight(5);
    }

    TableDataset data_;
    Report report_;
    Group* group_ = nullptr;
    DataText* code_ = nullptr;
};

TEST_F(EventsTest, RunInTheOrderOfABandedEngineWithTheCursorOnTheRowPrinted) {
    std::vector<std::string> log;
    // Reads the dataset's current row at the moment an event fires.
    const auto current = [&] { return std::to_string(data_.fieldByName("CODIGO").asInteger()); };
    report_.beforePrint = [&](Report&) { log.push_back("report"); };
    report_.pageHeader().beforePrint = [&](Band&) { log.push_back("pageHeader"); };
    group_->header().beforePrint = [&](Band&) { log.push_back("groupHeader " + current()); };
    report_.detail().beforePrint = [&](Band&) { log.push_back("detail " + current()); };
    group_->footer().beforePrint = [&](Band&) { log.push_back("groupFooter " + current()); };
    report_.summary().beforePrint = [&](Band&) { log.push_back("summary"); };
    report_.pageFooter().beforePrint = [&](Band&) { log.push_back("pageFooter"); };

    Generator(report_).generate();

    // A group header sees the first row of its group and a group footer sees the last:
    // "groupFooter 11", not 20.
    const std::vector<std::string> expected{"report",         "pageHeader",     "groupHeader 10", "detail 10",
                                            "detail 11",      "groupFooter 11", "groupHeader 20", "detail 20",
                                            "groupFooter 20", "summary",        "pageFooter"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventsTest, DetailEventHidesSetsAndMovesElementsBeforeTheBandIsMeasured) {
    auto& note = report_.detail().add<Label>("nota", 30, 0, 60, 5);
    auto& memo = report_.detail().add<Memo>("memo", 100, 0, 30, 5);
    memo.setFont({"Arial", 8});
    memo.setStretch(true);
    report_.detail().beforePrint = [&](Band&) {
        const int64_t code = data_.fieldByName("CODIGO").asInteger();
        // The event runs for every row, so the element is shown again for row 20 after being
        // hidden for row 11.
        code_->setVisible(code != 11);
        note.setText("nota " + std::to_string(code));
        note.setLeft(code == 20 ? 40 : 30);
        // Only row 10 gets text. The stretching memo wraps it in its 30 mm box and makes that row
        // taller than 5 mm.
        memo.setText(code == 10 ? "uma lista longa que quebra em várias linhas dentro da caixa estreita" : "");
    };

    const Document document = Generator(report_).generate();

    EXPECT_NE(findText(document, "10"), nullptr);
    EXPECT_EQ(findText(document, "11"), nullptr) << "hidden for this row only";
    EXPECT_NE(findText(document, "20"), nullptr);
    EXPECT_DOUBLE_EQ(findText(document, "nota 10")->box.left, 6.35 + 30);
    EXPECT_DOUBLE_EQ(findText(document, "nota 20")->box.left, 6.35 + 40);
    // The memo filled by the event made the first row taller, and the next row starts under it.
    const double firstTop = findText(document, "nota 10")->box.top;
    const double secondTop = findText(document, "nota 11")->box.top;
    // Row 10's band grew past its 5 mm height, so row 11 starts more than 5 mm lower.
    EXPECT_GT(secondTop - firstTop, 5 + 1e-9);
}

TEST_F(EventsTest, HiddenBandsPrintNothingButTheirRowsStillCount) {
    report_.detail().beforePrint = [&](Band& band) { band.setVisible(data_.fieldByName("CODIGO").asInteger() != 11); };
    const Document document = Generator(report_).generate();
    EXPECT_EQ(findText(document, "11"), nullptr);
    // The hidden row takes no room: after row 10 come the group's footer and the next header (5 mm each), then 20.
    EXPECT_DOUBLE_EQ(findText(document, "20")->box.top, findText(document, "10")->box.top + 5 + 10);
}

TEST_F(EventsTest, AnEventErrorEndsTheGeneration) {
    report_.detail().beforePrint = [&](Band&) {
        if (data_.fieldByName("CODIGO").asInteger() == 11)
            throw core::EDatabaseError("ORA-00942: table or view does not exist");
    };
    // The exception thrown in the event leaves generate() unchanged in type.
    EXPECT_THROW(Generator(report_).generate(), core::EDatabaseError);
}

TEST_F(EventsTest, ElementLookupByNameAndKind) {
    EXPECT_EQ(&report_.element<DataText>("codigo"), code_);
    // A name that exists under another element kind throws, just as an unknown name does.
    EXPECT_THROW(report_.element<Label>("codigo"), core::Exception);
    EXPECT_THROW(report_.element<Label>("nao existe"), core::Exception);
    // Names are unique across the whole report, not only within a band, and group names are unique
    // too.
    EXPECT_THROW(report_.detail().add<Label>("codigo"), core::Exception);
    EXPECT_THROW(report_.addGroup("linha"), core::Exception);
    EXPECT_THROW(code_->setWidth(-1), core::Exception);
}

}  // namespace
