/*
 * Assembles the grid from a QTableView, a TableViewModel over the shared columns_ vector, a
 * TableSortModel between the two, a DatasetLink, a ColumnFitter and a footer label. The view's
 * current row and the dataset's cursor follow each other: currentRowChanged moves the dataset, the
 * link's scroll notification calls followDataset, and following_ stops each from echoing the
 * other. Column setters change columns_, then reset the model and refit widths. Opening or
 * reloading the dataset resets the model, lays out the columns and refocuses the cursor's row;
 * model resets and layout changes recount the footer.
 */
#include "platform/widgets/TableView.h"

#include <functional>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/sql/Dataset.h"
#include "platform/widgets/ColumnFitter.h"
#include "platform/widgets/DatasetLink.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/TableSortModel.h"
#include "platform/widgets/TableViewModel.h"

namespace widgets {

namespace {

// The table widget itself: reports double clicks after its own handling has focused the clicked row.
class DoubleClickTable : public QTableView {
public:
    DoubleClickTable(QWidget* parent, std::function<void()> onDoubleClick)
        : QTableView(parent), onDoubleClick_(std::move(onDoubleClick)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The base handling runs first, so the clicked row is current when onDblClick reads it.
        QTableView::mouseDoubleClickEvent(event);
        onDoubleClick_();
    }

private:
    std::function<void()> onDoubleClick_;
};

}  // namespace

TableView::TableView(QWidget* parent, const std::string& name)
    : QWidget(parent), Control(static_cast<QWidget&>(*this)),
      view_(new DoubleClickTable(this,
                                 [this] {
                                     // Exceptions from the double-click handler are caught by
                                     // guard.
                                     if (onDblClick)
                                         guard([this] { onDblClick(*this); });
                                 })),
      model_(new TableViewModel(columns_, this)), sorter_(new TableSortModel(this)), link_(new DatasetLink(this)),
      fitter_(new ColumnFitter(*view_)), footer_(new QLabel(this)) {
    setName(name);
    // Check columns keep their width when the fitter hands out spare space; columns_.at throws for
    // a column the vector lacks.
    fitter_->setFixed([this](int column) { return columns_.at(column).check; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    footer_->setVisible(false);
    footer_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Focus given to the wrapper goes to the grid, so keyboard navigation works from the widget.
    setFocusProxy(view_);
    setFocusPolicy(Qt::StrongFocus);

    sorter_->setSourceModel(model_);
    view_->setModel(sorter_);
    // Cells are never edited in place; check cells toggle through the delegate's editorEvent
    // instead.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Starts with no sort column, so enabling sorting on the next line keeps the dataset's order.
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    view_->setItemDelegate(new TableRowDelegate(
        [this](int row, bool selected, CellColors& colors) {
            if (onCustomDrawCell)
                onCustomDrawCell(*this, row, selected, colors);
        },
        this));

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        sql::Dataset* d = link_->dataset();
        // While following_ is set, followDataset is moving the view to the cursor, and the dataset
        // must not be moved back.
        if (following_ || !current.isValid() || !d || !d->active())
            return;
        // The dataset numbers rows in its own order, so the sorted row is mapped to its source
        // row.
        const int row = sorter_->mapToSource(current).row();
        if (row == d->recNo())
            return;
        following_ = true;
        // Errors from moveTo are caught by guard; if the move makes the link report a scroll,
        // followDataset returns early while following_ is set.
        guard([d, row] { d->moveTo(row); });
        following_ = false;
    });
    connect(sorter_, &QAbstractItemModel::modelReset, this, [this] { updateFooter(); });
    connect(sorter_, &QAbstractItemModel::layoutChanged, this, [this] { updateFooter(); });
    link_->onOpened = [this] { datasetOpened(); };
    link_->onScrolled = [this] { followDataset(); };
    updateFooter();
}

void TableView::checkColumn(int column) const {
    // Valid columns are 0 to columnCount() - 1; anything else throws with the view's name.
    if (column < 0 || column >= columnCount())
        throw core::Exception("Table view '" + name() + "': no column " + std::to_string(column));
}

int TableView::addColumn(const std::string& name, int field) {
    // A new column is visible, has no caption (the header shows the field's name) and is not a
    // check column.
    columns_.push_back({name, std::nullopt, field, true, false});
    // The model reset updates the column count and headers before the widths are refitted.
    model_->columnsChanged();
    layoutColumns();
    return columnCount() - 1;
}

const TableColumn& TableView::column(int index) const {
    checkColumn(index);
    return columns_[index];
}

int TableView::columnIndex(const std::string& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (core::SameText(columns_[i].name, name))
            return i;
    return -1;
}

void TableView::bindColumn(int column, int field) {
    checkColumn(column);
    columns_[column].field = field;
    model_->columnsChanged();
    layoutColumns();
}

void TableView::setColumnCaption(int column, const std::string& caption) {
    checkColumn(column);
    columns_[column].caption = caption;
    model_->columnsChanged();
    // Refits because a new caption can change the header's width.
    fitter_->fit();
}

void TableView::setColumnVisible(int column, bool visible) {
    checkColumn(column);
    columns_[column].visible = visible;
    // Hides only this column, without the full re-layout that layoutColumns does.
    view_->setColumnHidden(column, !visible);
    fitter_->fit();
}

void TableView::setCheckColumn(int column, bool check) {
    checkColumn(column);
    columns_[column].check = check;
    model_->columnsChanged();
}

void TableView::setAutoWidth(bool on) {
    autoWidth_ = on;
    layoutColumns();
}

void TableView::layoutColumns() {
    for (int c = 0; c < columnCount(); ++c)
        view_->setColumnHidden(c, !columns_[c].visible);
    fitter_->setSpare(autoWidth_ ? ColumnFitter::Spare::Shared : ColumnFitter::Spare::ToWidest);
    fitter_->fit();
}

void TableView::setDataset(sql::Dataset* dataset) {
    link_->setDataset(dataset);
    // Reloads at once, so the rows show without waiting for an open notification from the link.
    datasetOpened();
}

sql::Dataset* TableView::dataset() const { return link_->dataset(); }

void TableView::reload() { datasetOpened(); }

void TableView::datasetOpened() {
    model_->setDataset(link_->dataset());
    layoutColumns();
    followDataset();
}

int TableView::rowCount() const { return sorter_->rowCount(); }

int TableView::datasetRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= rowCount())
        throw core::Exception("Table view '" + name() + "': no row " + std::to_string(viewRow));
    // Maps the row's first cell back through the sorter to the dataset's row number.
    return sorter_->mapToSource(sorter_->index(viewRow, 0)).row();
}

int TableView::viewRow(int datasetRow) const {
    // Out-of-range rows give -1 instead of throwing; followDataset relies on this to leave the
    // focus alone.
    if (datasetRow < 0 || datasetRow >= model_->rowCount())
        return -1;
    return sorter_->mapFromSource(model_->index(datasetRow, 0)).row();
}

int TableView::focusedRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TableView::setFocusedRow(int row) {
    if (row < 0 || row >= rowCount())
        throw core::Exception("Table view '" + name() + "': no row " + std::to_string(row));
    // The current cell stays in a visible column: from a hidden one the arrow keys would not move.
    int column = std::max(0, view_->currentIndex().column());
    for (int c = 0; view_->isColumnHidden(column) && c < columnCount(); ++c)
        if (!view_->isColumnHidden(c))
            column = c;
    // Selects the whole row and makes it current, which fires currentRowChanged and so moves the
    // dataset unless following_ is set.
    view_->selectionModel()->setCurrentIndex(sorter_->index(row, column),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TableView::isChecked(int datasetRow, int column) const {
    checkColumn(column);
    return model_->isChecked(datasetRow, column);
}

void TableView::setChecked(int datasetRow, int column, bool checked) {
    checkColumn(column);
    model_->setChecked(datasetRow, column, checked);
}

void TableView::sortBy(int column, Qt::SortOrder order) {
    // Column -1 skips the range check and clears the sort, restoring the dataset's order.
    if (column != -1)
        checkColumn(column);
    view_->sortByColumn(column, order);
}

void TableView::setFooterVisible(bool visible) { footer_->setVisible(visible); }

std::string TableView::footerText() const { return footer_->text().toStdString(); }

void TableView::updateFooter() {
    // Counts the rows the sorter shows, so it is refreshed on model resets and layout changes.
    footer_->setText(QString::fromStdString("Total:" + core::FormatFloat(",0", rowCount())));
}

// The dataset's cursor moved: the focused row follows.
void TableView::followDataset() {
    sql::Dataset* d = link_->dataset();
    // A negative recNo means the dataset has no current record, so no row is focused.
    if (following_ || !d || !d->active() || d->recNo() < 0)
        return;
    const int row = viewRow(d->recNo());
    // A cursor the model has no row for leaves the focus where it is.
    if (row < 0)
        return;
    following_ = true;
    // following_ keeps the currentRowChanged handler from moving the dataset back to where it
    // already is.
    setFocusedRow(row);
    following_ = false;
}

}  // namespace widgets
