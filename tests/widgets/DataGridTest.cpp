/*
 * Tests DataGrid bound to an in-memory dataset of five rows with columns CODIGO, DESCRICAO and
 * ROWID, on a form sized 400 by 300. The tests check that the grid mirrors the dataset read-only,
 * follows opens and closes, and keeps its current row and the dataset's record in step in both
 * directions. They also cover marking rows, moving the selected column, and sizing columns to
 * their texts. cell gives the centre of a cell, column 1 by default, and click sends a mouse click
 * there with optional modifiers.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/testing/CutTexts.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

using test::MemoryDataset;

class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows are numbered from 0 in the grid and in recNo, so row 3 is "Fraldinha".
        dataset = std::make_unique<MemoryDataset>(MemoryDataset::Columns{{"CODIGO", sql::FieldType::Integer},
                                                                         {"DESCRICAO", sql::FieldType::String},
                                                                         {"ROWID", sql::FieldType::String}},
                                                  MemoryDataset::Rows{{1, "Alcatra", "r1"},
                                                                      {2, "Bisteca", "r2"},
                                                                      {3, "Costela", "r3"},
                                                                      {4, "Fraldinha", "r4"},
                                                                      {5, "Picanha", "r5"}});
        form = makeForm<Form>();
        auto* layout = new QVBoxLayout(form);
        grid = new DataGrid(form, "DBGrid1");
        layout->addWidget(grid);
        form->resize(400, 300);
    }
    void TearDown() override {
        form->free();
        test::flushEvents();
    }
    QPoint cell(int row, int column = 1) const { return grid->visualRect(grid->model()->index(row, column)).center(); }
    void click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell(row));
    }
    std::unique_ptr<MemoryDataset> dataset;
    Form* form = nullptr;
    DataGrid* grid = nullptr;
};

TEST_F(DataGridTest, ShowsTheDatasetReadOnlyWithBoldFieldTitles) {
    dataset->open();
    grid->setDataset(dataset.get());
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->fieldName(1), "DESCRICAO");
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->index(3, 1).data().toString().toStdString(), "Fraldinha");
    EXPECT_EQ(grid->model()->index(3, 0).data().toString().toStdString(), "4");
    EXPECT_TRUE(grid->horizontalHeader()->font().bold());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The column lookup ignores case: "descricao" finds DESCRICAO at 1.
    EXPECT_EQ(grid->columnOf("descricao"), 1);
}

TEST_F(DataGridTest, OpeningLaterIsFollowedAndAfterOpenHandlersStillRun) {
    // The dialog hides ROWID in its after-open handler, which runs after the grid has taken the new rows.
    dataset->afterOpen = [this](sql::Dataset&) { grid->setColumnVisible(grid->columnOf("ROWID"), false); };
    grid->setDataset(dataset.get());
    EXPECT_EQ(grid->model()->rowCount(), 0);
    dataset->open();
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_FALSE(grid->columnVisible(2));
    EXPECT_TRUE(grid->columnVisible(1));
}

TEST_F(DataGridTest, CurrentRowFollowsTheDatasetBothWays) {
    dataset->open();
    grid->setDataset(dataset.get());
    ASSERT_TRUE(test::showActive(*form));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // Moving the dataset moves the grid's current row to match.
    dataset->moveTo(3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    dataset->first();
    dataset->next();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    int scrolls = 0;
    dataset->afterScroll = [&](sql::Dataset&) { ++scrolls; };
    grid->setDataset(dataset.get());
    // The click makes the dataset's record row 4 and fires afterScroll once. Key_Up then takes the
    // record back to 3.
    click(4);
    EXPECT_EQ(dataset->recNo(), 4);
    EXPECT_EQ(dataset->fieldByName("DESCRICAO").asString(), "Picanha");
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(scrolls, 1);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(dataset->recNo(), 3);
}

TEST_F(DataGridTest, TitleClickGivesTheFieldNameAndDoubleClickIsReported) {
    dataset->open();
    grid->setDataset(dataset.get());
    ASSERT_TRUE(test::showActive(*form));
    std::vector<std::string> titles;
    grid->onTitleClick = [&](DataGrid&, const std::string& field) { titles.push_back(field); };
    int doubles = 0;
    grid->onDblClick = [&](QObject&) { ++doubles; };
    QHeaderView* header = grid->horizontalHeader();
    // The click lands 5 pixels inside section 1, so the field reported is DESCRICAO.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(titles, std::vector<std::string>{"DESCRICAO"});
    // A double click reports once and also makes row 2 the dataset's record.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell(2));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(dataset->recNo(), 2);
}

TEST_F(DataGridTest, MarkedRowsComeInDatasetOrderWhateverTheClickOrder) {
    dataset->open();
    grid->setDataset(dataset.get());
    grid->setMultiSelect(true);
    ASSERT_TRUE(test::showActive(*form));
    // Marks are returned sorted by row, whatever order they were clicked in. Ctrl toggles a single
    // row, and the cursor follows the last click.
    click(3);
    click(0, Qt::ControlModifier);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid->markedRows(), (std::vector<int>{0, 2, 3}));
    click(0, Qt::ControlModifier);  // Ctrl+click again takes the mark away
    EXPECT_EQ(grid->markedRows(), (std::vector<int>{2, 3}));
    click(1);  // a plain click marks only the clicked row
    EXPECT_EQ(grid->markedRows(), std::vector<int>{1});
    // Shift extends from row 1, where the plain click left the anchor, to row 3, giving {1, 2, 3}.
    click(3, Qt::ShiftModifier);  // Shift extends from there
    EXPECT_EQ(grid->markedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dataset->recNo(), 3);
}

TEST_F(DataGridTest, MarksAreDroppedWhenTheDatasetOpensAgain) {
    dataset->open();
    grid->setDataset(dataset.get());
    grid->setMultiSelect(true);
    grid->markAll();
    EXPECT_EQ(grid->markedRows().size(), 5u);
    // Closing, swapping in two rows and reopening drops all five earlier marks.
    dataset->close();
    dataset->setRows({{9, "Cupim", "r9"}, {8, "Acém", "r8"}});
    dataset->open();
    EXPECT_TRUE(grid->markedRows().empty());
    EXPECT_EQ(grid->model()->rowCount(), 2);
    grid->setMarked(1, true);
    EXPECT_TRUE(grid->isMarked(1));
    EXPECT_EQ(grid->markedRows(), std::vector<int>{1});
}

TEST_F(DataGridTest, MovingTheCursorLeavesTheMarksAlone) {
    dataset->open();
    grid->setDataset(dataset.get());
    grid->setMultiSelect(true);
    grid->setMarked(1, true);
    grid->setMarked(3, true);
    // Walking the cursor to the end must not change the marks.
    dataset->first();
    while (!dataset->eof())
        dataset->next();
    EXPECT_EQ(grid->markedRows(), (std::vector<int>{1, 3}));
}

TEST_F(DataGridTest, SelectedColumnMovesAndWraps) {
    dataset->open();
    grid->setDataset(dataset.get());
    grid->setSelectedColumn(2);
    EXPECT_EQ(grid->selectedColumn(), 2);
    // Moving past the last of three columns wraps: (2 + 1) % 3 = 0. The dataset's record stays at
    // row 0.
    grid->setSelectedColumn((grid->selectedColumn() + 1) % grid->columnCount());
    EXPECT_EQ(grid->selectedColumn(), 0);
    EXPECT_EQ(dataset->recNo(), 0);
}

TEST_F(DataGridTest, AClosedDatasetShowsNothingUntilItOpens) {
    dataset->open();
    grid->setDataset(dataset.get());
    // Closing after binding leaves no cell data and no current row (-1).
    dataset->close();
    EXPECT_FALSE(grid->model()->index(0, 1).data().isValid());
    EXPECT_EQ(grid->currentRow(), -1);
}

// A search result as a plant user reads it: no title or description cut, the description column taking
// what the other columns leave of the grid's width, and a grid too narrow for its texts scrolling sideways
// rather than cutting them.
TEST_F(DataGridTest, ColumnsFitTheirTitlesAndTextsAndTheDescriptionTakesTheRest) {
    MemoryDataset products(
        {{"CODIGO_PRODUTO", sql::FieldType::Integer},
         {"Linha de produto", sql::FieldType::String},
         {"DESCRICAO", sql::FieldType::String}},
        {{101, "Bovinos", "PICANHA BOVINA RESFRIADA EMBALADA A VACUO CX 20KG"}, {2, "Suínos", "COSTELA"}});
    products.open();
    grid->setDataset(&products);
    form->resize(800, 300);
    ASSERT_TRUE(test::showActive(*form));
    // No title or text is cut at 800 pixels wide, and the header fills the viewport exactly.
    EXPECT_EQ(cutTexts(*grid), std::vector<std::string>{});
    QHeaderView* header = grid->horizontalHeader();
    EXPECT_EQ(header->length(), grid->viewport()->width()) << "no empty band right of the columns";
    // The long description column is wider than the other two put together.
    EXPECT_GT(header->sectionSize(2), header->sectionSize(0) + header->sectionSize(1));

    // At 260 pixels the texts still are not cut, and a horizontal scroll range appears instead.
    form->resize(260, 300);
    test::flushEvents();
    EXPECT_EQ(cutTexts(*grid), std::vector<std::string>{});
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);

    // Hiding a column (ROWID after an opening) gives its width to the description.
    form->resize(800, 300);
    test::flushEvents();
    const int description = header->sectionSize(2);
    const int line = header->sectionSize(1);
    grid->setColumnVisible(1, false);
    // The hidden column's exact width goes to the description.
    EXPECT_EQ(header->sectionSize(2), description + line);
    grid->setDataset(nullptr);  // the dataset dies before the fixture's form
}

}  // namespace
