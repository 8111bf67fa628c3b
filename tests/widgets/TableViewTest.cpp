/*
 * Tests TableView as a grid over a dataset. Columns are bound to field indices, and a check column
 * stores "1" or "0" in its field. Sorting happens in the view, with datasetRow and viewRow mapping
 * between grid rows and dataset rows, and the focused row and the dataset cursor follow each
 * other. The fixture builds a four-field MemoryDataset and a view with one column per field: the
 * first is a check column and the last is hidden. Other tests cover column widths, the
 * row-colouring callback, the footer count and double-clicks.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/testing/CutTexts.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

using test::MemoryDataset;

// A multi-select search result: SEL, two data columns and the active flag last.
class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows are stored in code order 30, 10, 20, so the sorted and unsorted orders differ.
        dataset = std::make_unique<MemoryDataset>(
            MemoryDataset::Columns{{"SEL", sql::FieldType::String},
                                   {"Código", sql::FieldType::Integer},
                                   {"Descrição", sql::FieldType::String},
                                   {"ATIVO", sql::FieldType::Integer}},
            MemoryDataset::Rows{{"0", 30, "Rua C", 1}, {"0", 10, "Rua A", 0}, {"1", 20, "Rua B", 1}});
        form = makeForm<Form>();
        auto* layout = new QVBoxLayout(form);
        view = new TableView(form, "cxGrid1");
        layout->addWidget(view);
        form->resize(500, 300);
        // addColumn takes a field index and returns the column's index, which later calls use.
        sel = view->addColumn("grdColunSelecionado", 0);
        view->setCheckColumn(sel, true);
        code = view->addColumn("Column2", 1);
        text = view->addColumn("Column3", 2);
        active = view->addColumn("grdAtivo", 3);
        view->setColumnVisible(active, false);
        dataset->open();
        view->setDataset(dataset.get());
    }
    void TearDown() override {
        form->free();
        test::flushEvents();
    }
    std::vector<std::string> codesInViewOrder() const {
        std::vector<std::string> codes;
        for (int r = 0; r < view->rowCount(); ++r)
            codes.push_back(dataset->valueAt(view->datasetRow(r), 1).toString());
        return codes;
    }
    std::unique_ptr<MemoryDataset> dataset;
    Form* form = nullptr;
    TableView* view = nullptr;
    int sel = 0, code = 0, text = 0, active = 0;
};

TEST_F(TableViewTest, ColumnsAreBoundByFieldIndex) {
    QAbstractItemModel* model = view->view().model();
    EXPECT_EQ(model->index(0, text).data().toString().toStdString(), "Rua C");
    EXPECT_EQ(model->index(1, code).data().toString().toStdString(), "10");
    // With no caption set, the header shows the field's name.
    EXPECT_EQ(model->headerData(text, Qt::Horizontal).toString().toStdString(), "Descrição");
    view->setColumnCaption(sel, "");
    EXPECT_EQ(model->headerData(sel, Qt::Horizontal).toString().toStdString(), "");
    EXPECT_TRUE(view->view().isColumnHidden(active));
    view->bindColumn(text, 1);
    // Rebinding the column to field 1 makes it show codes.
    EXPECT_EQ(model->index(0, text).data().toString().toStdString(), "30");
}

TEST_F(TableViewTest, CheckColumnWritesOneAndZeroIntoTheDataset) {
    EXPECT_FALSE(view->isChecked(0, sel));
    // A row counts as checked when its SEL field holds "1": dataset row 2 does, and row 0 does
    // not.
    EXPECT_TRUE(view->isChecked(2, sel));
    view->setChecked(0, sel, true);
    view->setChecked(2, sel, false);
    EXPECT_EQ(dataset->valueAt(0, 0).toString(), "1");
    EXPECT_EQ(dataset->valueAt(2, 0).toString(), "0");

    // A click anywhere in the check cell ticks or unticks it as a person would, not only on the box.
    ASSERT_TRUE(test::showActive(*form));
    QTableView& table = view->view();
    const QRect cellRect = table.visualRect(table.model()->index(1, sel));
    // Row 1 starts unchecked and each click toggles it, so the expected values alternate 1, 0, 1.
    const struct {
        const char* where;
        QPoint point;
        const char* after;
    } clicks[] = {
        {"on the box", QPoint(cellRect.left() + 10, cellRect.center().y()), "1"},
        {"at the right edge", QPoint(cellRect.right() - 2, cellRect.center().y()), "0"},
        {"in the middle", cellRect.center(), "1"},
    };
    for (const auto& click : clicks) {
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, click.point);
        EXPECT_EQ(dataset->valueAt(1, 0).toString(), click.after) << click.where;
    }
}

// Both width modes keep the check column as narrow as its box and cut no title or text; with automatic
// width the data columns share the rest of the grid, without it the widest one takes it.
TEST_F(TableViewTest, CheckColumnStaysNarrowAndNothingIsCut) {
    dataset->close();
    dataset->setRows({{"0", 30, "RUA DAS CAMARAS FRIAS, CORREDOR 4, PORTA-PALETES 12", 1}, {"1", 10, "Rua A", 1}});
    dataset->open();
    // With an empty caption, the check column needs only the width of its box.
    view->setColumnCaption(sel, "");
    form->resize(700, 300);
    ASSERT_TRUE(test::showActive(*form));
    QTableView& table = view->view();
    QHeaderView* header = table.horizontalHeader();
    for (bool automatic : {true, false}) {
        view->setAutoWidth(automatic);
        // cutTexts lists texts that do not fit their cells; an empty list means the long
        // description fits in both modes.
        EXPECT_EQ(cutTexts(table), std::vector<std::string>{}) << automatic;
        EXPECT_LT(header->sectionSize(sel), 40) << automatic;
        // The header length equals the viewport width, so the columns fill the grid exactly.
        EXPECT_EQ(header->length(), table.viewport()->width()) << automatic;
    }
    view->setAutoWidth(true);
    const int sharedCode = header->sectionSize(code);
    view->setAutoWidth(false);
    // Automatic width spreads the spare width, so code is wider there than when the description
    // takes it all.
    EXPECT_LT(header->sectionSize(code), sharedCode) << "the description takes the spare width";
}

TEST_F(TableViewTest, SortIsClientSideAndIterationFollowsTheGridOrder) {
    EXPECT_EQ(codesInViewOrder(), (std::vector<std::string>{"30", "10", "20"}));
    view->sortBy(code);
    // Ascending by code puts dataset rows 1, 2 and 0 in that order.
    EXPECT_EQ(codesInViewOrder(), (std::vector<std::string>{"10", "20", "30"}));
    view->sortBy(text, Qt::DescendingOrder);
    // Descending by text gives Rua C, Rua B and Rua A, which are codes 30, 20 and 10.
    EXPECT_EQ(codesInViewOrder(), (std::vector<std::string>{"30", "20", "10"}));
    // Dataset row 1 (code 10, Rua A) is last in this order, at grid row 2.
    EXPECT_EQ(view->viewRow(1), 2);
    // A column of -1 drops the sort and brings back the dataset's order.
    view->sortBy(-1);
    EXPECT_EQ(codesInViewOrder(), (std::vector<std::string>{"30", "10", "20"}));

    // Marking every row in the grid's order, as the dialog's "select all" does.
    view->sortBy(code);
    for (int r = 0; r < view->rowCount(); ++r)
        view->setChecked(view->datasetRow(r), sel, true);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dataset->valueAt(row, 0).toString(), "1");
}

TEST_F(TableViewTest, TitleClickSortsAndNumbersCompareAsNumbers) {
    dataset->close();
    // Codes 100, 9 and 20 tell numeric order from text order.
    dataset->setRows({{"0", 100, "x", 1}, {"0", 9, "y", 1}, {"0", 20, "z", 1}});
    dataset->open();
    ASSERT_TRUE(test::showActive(*form));
    QHeaderView* header = view->view().horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(code) + 5, header->height() / 2));
    const std::vector<std::string> first = codesInViewOrder();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(code) + 5, header->height() / 2));
    const std::vector<std::string> second = codesInViewOrder();
    // One click sorts one way, the next the other way; never as texts ("100" before "20").
    std::vector<std::string> ascending = {"9", "20", "100"};
    std::vector<std::string> descending = {"100", "20", "9"};
    // The first click's direction is not fixed. The two clicks must give opposite orders, and both
    // must be numeric.
    EXPECT_TRUE((first == ascending && second == descending) || (first == descending && second == ascending));
}

TEST_F(TableViewTest, FocusedRowIsTheDatasetCursorBothWays) {
    view->sortBy(code);
    dataset->moveTo(0);  // code 30: last in the grid's order
    // In code order, code 30 is last, so the focused grid row is 2.
    EXPECT_EQ(view->focusedRow(), 2);
    view->setFocusedRow(0);  // code 10
    // Grid row 0 holds code 10, which is dataset row 1, so the cursor moves there.
    EXPECT_EQ(dataset->recNo(), 1);
}

TEST_F(TableViewTest, ArrowKeysMoveFromAFocusedRowWhoseFirstColumnIsHidden) {
    view->setColumnVisible(sel, false);  // a single-select search hides its check column
    dataset->close();
    dataset->open();
    ASSERT_TRUE(test::showActive(*form));
    view->view().setFocus();
    QTest::keyClick(&view->view(), Qt::Key_Down);
    // One Down press moves the cursor from row 0 to row 1 even with column 0 hidden.
    EXPECT_EQ(dataset->recNo(), 1);
}

TEST_F(TableViewTest, RowColouringCallbackGetsDatasetRowsAndTheSelection) {
    std::vector<std::pair<int, bool>> calls;
    view->onCustomDrawCell = [&](TableView& v, int row, bool selected, CellColors& colors) {
        // The callback gets dataset rows, so row numbers stay below 3 whatever the sort.
        calls.emplace_back(row, selected);
        if (selected) {
            colors.text = clWhite();
            colors.background = colorOfNumber(6956042);
        } else if (dataset->valueAt(row, 3).toString() != "1") {
            colors.text = clRed();
        }
        EXPECT_EQ(&v, view);
    };
    view->sortBy(code);
    // After the sort, grid row 1 holds code 20, which is dataset row 2, so only row 2 may arrive
    // as selected.
    view->setFocusedRow(1);  // code 20, dataset row 2
    ASSERT_TRUE(test::showActive(*form));
    calls.clear();
    // grab paints the view, which runs the callback for the cells drawn.
    const QImage image = view->grab().toImage();
    ASSERT_FALSE(calls.empty());
    bool sawSelected = false;
    for (const auto& [row, selected] : calls) {
        EXPECT_GE(row, 0);
        EXPECT_LT(row, 3);
        if (selected) {
            sawSelected = true;
            EXPECT_EQ(row, 2);
        }
    }
    EXPECT_TRUE(sawSelected);
    // The selected row is painted in the callback's colour, red 10, green 36, blue 106.
    QTableView& table = view->view();
    const QRect selectedCell = table.visualRect(table.model()->index(1, text));
    // The point sits near the cell's right edge, away from the text. It is scaled by the device
    // pixel ratio because the image is measured in device pixels.
    const QPoint inView = table.viewport()->mapTo(view, QPoint(selectedCell.right() - 3, selectedCell.center().y()));
    EXPECT_EQ(image.pixelColor(inView * image.devicePixelRatio()), QColor(10, 36, 106));
}

TEST_F(TableViewTest, FooterCountsTheRows) {
    view->setFooterVisible(true);
    EXPECT_EQ(view->footerText(), "Total:3");
    std::vector<std::vector<core::Variant>> many;
    for (int i = 0; i < 1234; ++i)
        many.push_back({"0", i, "r", 1});
    dataset->close();
    dataset->setRows(many);
    dataset->open();
    // The count is written with "." between thousands, so 1234 becomes "1.234".
    EXPECT_EQ(view->footerText(), "Total:1.234");
}

TEST_F(TableViewTest, DoubleClickIsReportedWithTheClickedRowFocused) {
    ASSERT_TRUE(test::showActive(*form));
    int doubles = 0;
    view->onDblClick = [&](QObject&) {
        ++doubles;
        // The grid is unsorted, so the clicked grid row 1 is dataset row 1, and it becomes the
        // cursor before onDblClick runs.
        EXPECT_EQ(dataset->recNo(), 1);
    };
    QTableView& table = view->view();
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(1, text)).center());
    EXPECT_EQ(doubles, 1);
}

}  // namespace
