#pragma once

#include <QSortFilterProxyModel>

namespace widgets {

// Client-side order of a TableView: numbers and dates by value, texts in the locale's order, nulls first.
class TableSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TableSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace widgets
