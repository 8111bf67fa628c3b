/*
 * Orders the proxied rows by their TableViewModel::SortRole values: nulls first, numbers by value,
 * numbers before texts, texts in the locale's order. Dynamic sorting is off, so rows are reordered
 * only when a sort is requested.
 */
#include "platform/widgets/TableSortModel.h"

#include "platform/widgets/TableViewModel.h"

namespace widgets {

TableSortModel::TableSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(TableViewModel::SortRole);
    setDynamicSortFilter(false);
}

bool TableSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(TableViewModel::SortRole);
    const QVariant b = right.data(TableViewModel::SortRole);
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid();
    const bool numberA = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Int;
    const bool numberB = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Int;
    if (numberA && numberB)
        return a.toDouble() < b.toDouble();
    if (numberA != numberB)
        return numberA;  // numbers before texts in a mixed column
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

}  // namespace widgets
