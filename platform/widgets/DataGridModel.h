#pragma once

#include <QAbstractTableModel>

namespace sql {
class Dataset;
}

namespace widgets {

// The rows and fields of a dataset as a read-only table; titles are the field names.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);

    void setDataset(sql::Dataset* dataset);
    sql::Dataset* dataset() const { return dataset_; }
    void reload();  // takes the dataset's current rows and fields

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool live(int row, int column) const;
    sql::Dataset* dataset_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace widgets
