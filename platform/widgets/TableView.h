#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "platform/widgets/TableColumn.h"
#include "platform/widgets/TableRowDelegate.h"

class QLabel;
class QTableView;

namespace sql {
class Dataset;
}

namespace widgets {

class ColumnFitter;
class DatasetLink;
class TableSortModel;
class TableViewModel;

// The grid of the search dialogs: configured columns bound to dataset fields by index, check columns
// writing "1"/"0" into the dataset in memory, a client-side sort by the column titles, a row colouring
// callback and an optional footer counting the rows ("Total:" with the format ",0"). Rows are numbered
// in the grid's order (view rows) or in the dataset's (dataset rows). The focused row is the dataset's
// cursor, both ways. Assign the dataset's afterOpen/afterScroll before giving it to the view.
class TableView : public QWidget, public Control {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr, const std::string& name = {});

    // Columns
    int addColumn(const std::string& name, int field = -1);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const TableColumn& column(int index) const;
    int columnIndex(const std::string& name) const;  // -1 when absent
    void bindColumn(int column, int field);
    void setColumnCaption(int column, const std::string& caption);
    void setColumnVisible(int column, bool visible);
    void setCheckColumn(int column, bool check);
    // Columns are never narrower than their titles and contents; check columns keep that width. On: the
    // other columns share what is left of the view's width. Off: the widest column takes it.
    void setAutoWidth(bool on);

    void setDataset(sql::Dataset* dataset);
    sql::Dataset* dataset() const;
    void reload();

    // Rows in the grid's order.
    int rowCount() const;
    int datasetRow(int viewRow) const;
    int viewRow(int datasetRow) const;  // -1 when absent
    int focusedRow() const;             // view row, -1 when none
    void setFocusedRow(int viewRow);

    bool isChecked(int datasetRow, int column) const;
    void setChecked(int datasetRow, int column, bool checked);

    // Client-side order; column -1 restores the dataset's order.
    void sortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);

    void setFooterVisible(bool visible);
    std::string footerText() const;

    std::function<void(TableView& view, int datasetRow, bool selected, CellColors& colors)> onCustomDrawCell;
    NotifyEvent onDblClick;

    QTableView& view() { return *view_; }

private:
    void checkColumn(int column) const;
    void layoutColumns();
    void datasetOpened();
    void followDataset();
    void updateFooter();

    std::vector<TableColumn> columns_;
    QTableView* view_;
    TableViewModel* model_;
    TableSortModel* sorter_;
    DatasetLink* link_;
    ColumnFitter* fitter_;
    QLabel* footer_;
    bool autoWidth_ = true;
    bool following_ = false;
};

}  // namespace widgets
