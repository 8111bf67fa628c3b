/*
 * Opening runs beforeOpen, loads the columns with rows from source if set, else the stored rows,
 * counts the open, then runs afterOpen.
 */
#include "tests/report/support/TableDataset.h"

namespace reporttest {

TableDataset::TableDataset(Columns columns, Rows rows) : columns_(std::move(columns)), rows_(std::move(rows)) {}

void TableDataset::open() {
    if (beforeOpen)
        beforeOpen(*this);
    setResult(columns_, source ? source() : rows_);
    ++openCount_;
    if (afterOpen)
        afterOpen(*this);
}

}  // namespace reporttest
