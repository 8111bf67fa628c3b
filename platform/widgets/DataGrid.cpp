/*
 * Binds a QTableView to a dataset through a model, a link that reports openings and cursor moves,
 * and a column fitter. Two paths keep the grid's current row equal to the dataset cursor.
 * followDataset moves the grid after the dataset moved, and currentChanged moves the dataset after
 * the user moved the grid. The shared following_ flag stops each path from starting the other.
 * Marks are the view's row selection and are used only in multi-select mode.
 */
#include "platform/widgets/DataGrid.h"

#include <QHeaderView>
#include <algorithm>
#include <QMouseEvent>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Dataset.h"
#include "platform/widgets/ColumnFitter.h"
#include "platform/widgets/DataGridModel.h"
#include "platform/widgets/DatasetLink.h"
#include "platform/widgets/Guard.h"

namespace widgets {

DataGrid::DataGrid(QWidget* parent, const std::string& name)
    : QTableView(parent), Control(static_cast<QWidget&>(*this)), model_(new DataGridModel(this)),
      link_(new DatasetLink(this)), fitter_(new ColumnFitter(*this)) {
    setName(name);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QFont titleFont = horizontalHeader()->font();
    titleFont.setBold(true);
    horizontalHeader()->setFont(titleFont);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A title click reports the field name of the clicked section, which is read from the header
    // text.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onTitleClick)
            guard([this, section] { onTitleClick(*this, fieldName(section)); });
    });
    link_->onOpened = [this] { datasetOpened(); };
    link_->onScrolled = [this] { followDataset(); };
}

void DataGrid::setDataset(sql::Dataset* dataset) {
    // datasetOpened runs here as well, so the grid shows the dataset's present state at once.
    link_->setDataset(dataset);
    datasetOpened();
}

sql::Dataset* DataGrid::dataset() const { return link_->dataset(); }

void DataGrid::reload() { datasetOpened(); }

void DataGrid::datasetOpened() {
    model_->setDataset(link_->dataset());
    // Columns hidden during an earlier opening are shown again before the refit.
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnHidden(c, false);
    fitter_->fit();
    followDataset();
}

void DataGrid::setMultiSelect(bool on) {
    multiSelect_ = on;
    // Switching modes drops all marks; followDataset then selects the current row again when in
    // single-select mode.
    clearMarks();
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    followDataset();
}

int DataGrid::columnCount() const { return model_->columnCount(); }

std::string DataGrid::fieldName(int column) const {
    if (column < 0 || column >= model_->columnCount())
        throw core::Exception("Grid '" + name() + "': no column " + std::to_string(column));
    // The header's display text holds the field names, so the name is read from the model.
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
}

int DataGrid::columnOf(const std::string& name) const {
    for (int c = 0; c < model_->columnCount(); ++c)
        if (core::SameText(fieldName(c), name))
            return c;
    return -1;
}

void DataGrid::setColumnVisible(int column, bool visible) {
    if (column < 0 || column >= model_->columnCount())
        throw core::Exception("Grid '" + name() + "': no column " + std::to_string(column));
    setColumnHidden(column, !visible);
    fitter_->fit();
}

int DataGrid::selectedColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::setSelectedColumn(int column) {
    if (column < 0 || column >= model_->columnCount())
        throw core::Exception("Grid '" + name() + "': no column " + std::to_string(column));
    // With no current dataset row the column change lands on row 0; an empty model ends the call
    // with nothing moved.
    const int row = currentRow() < 0 ? 0 : currentRow();
    if (model_->rowCount() == 0)
        return;
    // NoUpdate moves only the current cell and leaves the marks and the selection as they were.
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
}

int DataGrid::currentRow() const {
    const sql::Dataset* d = link_->dataset();
    return d && d->active() ? d->recNo() : -1;
}

std::vector<int> DataGrid::markedRows() const {
    std::vector<int> rows;
    if (!multiSelect_)
        return rows;
    // Only rows with every column selected are listed; sorting puts them in ascending row order.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool DataGrid::isMarked(int row) const { return multiSelect_ && selectionModel()->isRowSelected(row, QModelIndex()); }

void DataGrid::setMarked(int row, bool marked) {
    if (!multiSelect_)
        throw core::Exception("Grid '" + name() + "' does not mark rows");
    if (row < 0 || row >= model_->rowCount())
        throw core::Exception("Grid '" + name() + "': no row " + std::to_string(row));
    selectionModel()->select(
        model_->index(row, 0),
        (marked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

void DataGrid::markAll() {
    if (!multiSelect_)
        throw core::Exception("Grid '" + name() + "' does not mark rows");
    selectAll();
}

void DataGrid::clearMarks() { selectionModel()->clearSelection(); }

// The dataset's cursor moved: the grid's current row follows, leaving the marks alone.
void DataGrid::followDataset() {
    const int row = currentRow();
    // A row outside the model, no active dataset, or a follow already under way leaves the grid as
    // it is.
    if (row < 0 || row >= model_->rowCount() || following_)
        return;
    following_ = true;
    // The current column is kept and clamped to the last column; with no current cell it is 0.
    const int column = std::max(0, selectedColumn());
    const QModelIndex index = model_->index(row, std::min(column, model_->columnCount() - 1));
    // In multi-select mode only the current cell moves, so the marks stay; in single-select mode
    // the new row is also selected as a whole.
    selectionModel()->setCurrentIndex(index, multiSelect_
                                                 ? QItemSelectionModel::NoUpdate
                                                 : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    following_ = false;
}

// The user moved the grid's current row: the dataset's cursor follows (its afterScroll runs guarded).
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    sql::Dataset* d = link_->dataset();
    // Skipped while the grid follows the dataset, and when the dataset already sits on that row,
    // so no needless move runs.
    if (following_ || !current.isValid() || !d || !d->active() || current.row() == d->recNo())
        return;
    // Set during moveTo, so any scroll notice that comes back through followDataset returns at
    // once.
    following_ = true;
    guard([d, &current] { d->moveTo(current.row()); });
    following_ = false;
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (onDblClick)
        guard([this] { onDblClick(*this); });
}

}  // namespace widgets
