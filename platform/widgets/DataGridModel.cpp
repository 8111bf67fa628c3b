/*
 * Presents a dataset as a flat, read-only Qt table model. setDataset stores the pointer, and
 * reload takes the record and field counts inside a model reset so that attached views relayout.
 * data and headerData check the dataset's current state against that snapshot before every read,
 * and return an empty QVariant (or the base header) when it no longer fits.
 */
#include "platform/widgets/DataGridModel.h"

#include "platform/sql/Dataset.h"
#include "platform/widgets/CellText.h"

namespace widgets {

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataGridModel::setDataset(sql::Dataset* dataset) {
    dataset_ = dataset;
    reload();
}

void DataGridModel::reload() {
    beginResetModel();
    const bool active = dataset_ && dataset_->active();
    // The counts are read once here; a null or inactive dataset gives a 0 x 0 table until the next
    // reload.
    rows_ = active ? dataset_->recordCount() : 0;
    columns_ = active ? dataset_->fieldCount() : 0;
    endResetModel();
}

// A valid parent gets 0 rows, so the model stays one level deep with no child rows under any cell.
int DataGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

// A dataset closed or reopened behind the grid's back shows nothing until the grid reloads.
bool DataGridModel::live(int row, int column) const {
    // The column is bounded by both the dataset's field count and the reload snapshot, so a field
    // added since the last reload is not read.
    return dataset_ && dataset_->active() && row >= 0 && row < dataset_->recordCount() && column >= 0 &&
           column < dataset_->fieldCount() && column < columns_;
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !live(index.row(), index.column()))
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(cellText(*dataset_, index.row(), index.column()));
    // Example: a numeric column aligns AlignVCenter | AlignRight, and any other column
    // AlignVCenter | AlignLeft.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumericColumn(*dataset_, index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers, other roles and sections outside either column count fall back to the base
    // class header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !dataset_ || !dataset_->active() || section < 0 ||
        section >= dataset_->fieldCount() || section >= columns_)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(dataset_->field(section).fieldName());
}

}  // namespace widgets
