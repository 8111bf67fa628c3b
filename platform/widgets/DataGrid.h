#pragma once

#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace sql {
class Dataset;
}

namespace widgets {

class ColumnFitter;
class DataGridModel;
class DatasetLink;

// A read-only grid on a dataset: one column per field, bold titles holding the field names. The grid's
// current row is the dataset's cursor, both ways. In multi-select mode rows are marked with the usual
// gestures (click marks only that row, Ctrl+click toggles one, Shift+click extends); marks belong to one
// opening of the dataset and are dropped when it opens again. Dataset handlers (afterOpen, afterScroll)
// must be assigned before the grid is given the dataset: the grid chains itself in front of them. Columns
// are as wide as their titles and contents, the widest taking what is left of the grid's width.
class DataGrid : public QTableView, public Control {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr, const std::string& name = {});

    void setDataset(sql::Dataset* dataset);
    sql::Dataset* dataset() const;
    void reload();  // re-reads the dataset (only needed after its handlers were replaced)

    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on);

    int columnCount() const;
    std::string fieldName(int column) const;
    int columnOf(const std::string& fieldName) const;  // letter case ignored; -1 when absent
    bool columnVisible(int column) const { return !isColumnHidden(column); }
    void setColumnVisible(int column, bool visible);
    // The selected column (the grid's current cell column), among all columns.
    int selectedColumn() const;
    void setSelectedColumn(int column);

    int currentRow() const;  // the dataset's row, -1 when empty

    // Marks, in dataset order.
    std::vector<int> markedRows() const;
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    void markAll();
    void clearMarks();

    NotifyEvent onDblClick;
    std::function<void(DataGrid& grid, const std::string& fieldName)> onTitleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void datasetOpened();
    void followDataset();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    DataGridModel* model_;
    DatasetLink* link_;
    ColumnFitter* fitter_;
    bool multiSelect_ = false;
    bool following_ = false;
};

}  // namespace widgets
