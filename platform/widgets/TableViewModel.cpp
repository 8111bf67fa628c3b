/*
 * Exposes the dataset's records as rows and the TableColumn vector owned by the TableView as
 * columns. The row count is cached in rows_ by reload, and every cell access goes through live,
 * which also checks the dataset's current record and field counts. Check columns give check states
 * and 1/0 sort keys and are written back through setChecked, which emits dataChanged; other
 * columns give display text, alignment and SortRole values for TableSortModel. columnsChanged
 * resets the model after the vector changes.
 */
#include "platform/widgets/TableViewModel.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Dataset.h"
#include "platform/widgets/CellText.h"

namespace widgets {

TableViewModel::TableViewModel(std::vector<TableColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns) {}

void TableViewModel::setDataset(sql::Dataset* dataset) {
    dataset_ = dataset;
    reload();
}

void TableViewModel::reload() {
    beginResetModel();
    // No dataset or an inactive one gives zero rows.
    rows_ = dataset_ && dataset_->active() ? dataset_->recordCount() : 0;
    endResetModel();
}

void TableViewModel::columnsChanged() {
    // An empty reset is enough to make the views reread the column count, headers and cells.
    beginResetModel();
    endResetModel();
}

int TableViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TableViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool TableViewModel::live(int row, int field) const {
    // Checking recordCount as well as rows_ means a dataset that shrank since the last reload
    // yields no value instead of reading past its end.
    return dataset_ && dataset_->active() && row >= 0 && row < rows_ && row < dataset_->recordCount() && field >= 0 &&
           field < dataset_->fieldCount();
}

bool TableViewModel::isChecked(int row, int column) const {
    const TableColumn& c = columns_.at(column);
    if (!live(row, c.field))
        return false;
    // The text is trimmed, so " 1" counts as checked; any other text is unchecked.
    return core::Trim(dataset_->valueAt(row, c.field).toString()) == "1";
}

void TableViewModel::setChecked(int row, int column, bool checked) {
    const TableColumn& c = columns_.at(column);
    if (!live(row, c.field))
        throw core::Exception("Table column '" + c.name + "' has no value at row " + std::to_string(row));
    // Writes the text "1" or "0", the same form isChecked reads back.
    dataset_->setValueAt(row, c.field, core::Variant(std::string(checked ? "1" : "0")));
    const QModelIndex changed = index(row, column);
    // Tells the views this one cell changed, so it repaints without a full reset.
    emit dataChanged(changed, changed);
}

QVariant TableViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= static_cast<int>(columns_.size()))
        return {};
    const TableColumn& c = columns_[index.column()];
    if (!live(index.row(), c.field))
        return {};
    const int row = index.row();
    if (c.check) {
        if (role == Qt::CheckStateRole)
            return isChecked(row, index.column()) ? Qt::Checked : Qt::Unchecked;
        if (role == SortRole)
            return isChecked(row, index.column()) ? 1 : 0;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(cellText(*dataset_, row, c.field));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumericColumn(*dataset_, c.field) ? Qt::AlignRight : Qt::AlignLeft));
    case SortRole: {
        const core::Variant& v = dataset_->valueAt(row, c.field);
        if (v.isNullOrEmpty())
            return {};
        if (v.isNumeric() || v.isDate())
            return v.toDouble();
        return QString::fromStdString(v.toString());
    }
    default:
        return {};
    }
}

bool TableViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only check-state edits of check columns are accepted; every other edit is refused.
    if (!index.isValid() || role != Qt::CheckStateRole || !columns_.at(index.column()).check)
        return false;
    setChecked(index.row(), index.column(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TableViewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && columns_.at(index.column()).check)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TableViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const TableColumn& c = columns_[section];
        // The header is the explicit caption, else the bound field's name while the dataset is
        // active, else empty.
        if (c.caption)
            return QString::fromStdString(*c.caption);
        if (dataset_ && dataset_->active() && c.field >= 0 && c.field < dataset_->fieldCount())
            return QString::fromStdString(dataset_->field(c.field).fieldName());
        return QString();
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

}  // namespace widgets
