/*
 * Support for widget tests. MemoryDataset serves fixed columns and rows through the Dataset
 * interface and raises the same events a query raises when it opens. The namespace also re-exports
 * flushEvents and showActive.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/sql/Dataset.h"
#include "platform/widgets/testing/WindowActivation.h"

namespace widgets::test {

// A dataset filled from memory, opened as a query opens: result, afterOpen, afterScroll.
class MemoryDataset : public sql::Dataset {
public:
    using Columns = std::vector<std::pair<std::string, sql::FieldType>>;
    using Rows = std::vector<std::vector<core::Variant>>;

    MemoryDataset(Columns columns, Rows rows) : columns_(std::move(columns)), rows_(std::move(rows)) {}

    // New rows take effect at the next open().
    void setRows(Rows rows) { rows_ = std::move(rows); }

    void open() override {
        setResult(columns_, rows_);
        if (afterOpen)
            afterOpen(*this);
        // afterScroll is skipped on an empty result, since there is no current row.
        if (!isEmpty() && afterScroll)
            afterScroll(*this);
    }

private:
    Columns columns_;
    Rows rows_;
};

using widgets::flushEvents;
using widgets::showActive;

}  // namespace widgets::test
