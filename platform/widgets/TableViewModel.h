#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "platform/widgets/TableColumn.h"

namespace sql {
class Dataset;
}

namespace widgets {

// The dataset's rows under a TableView's configured columns. Check columns are user-checkable and write
// "1" or "0" into the dataset's row (memory only). Sorting uses the values themselves (SortRole).
class TableViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit TableViewModel(std::vector<TableColumn>& columns, QObject* parent = nullptr);

    void setDataset(sql::Dataset* dataset);
    sql::Dataset* dataset() const { return dataset_; }
    void reload();
    void columnsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool isChecked(int row, int column) const;
    void setChecked(int row, int column, bool checked);

private:
    bool live(int row, int field) const;
    std::vector<TableColumn>& columns_;
    sql::Dataset* dataset_ = nullptr;
    int rows_ = 0;
};

}  // namespace widgets
