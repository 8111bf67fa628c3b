#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/sql/Dataset.h"

namespace reporttest {

using Columns = std::vector<std::pair<std::string, sql::FieldType>>;
using Rows = std::vector<std::vector<core::Variant>>;

// A dataset held in memory. Opening it takes its rows from the source when one is set (a detail list that
// reads its master's current row), otherwise from the rows given.
class TableDataset : public sql::Dataset {
public:
    TableDataset(Columns columns, Rows rows);

    void open() override;
    void setRows(Rows rows) { rows_ = std::move(rows); }
    int openCount() const { return openCount_; }

    std::function<Rows()> source;

private:
    Columns columns_;
    Rows rows_;
    int openCount_ = 0;
};

}  // namespace reporttest
