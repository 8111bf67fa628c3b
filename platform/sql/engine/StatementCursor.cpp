/*
 * Serves the rows of one query. next first hands out the row the constructor was told was already
 * fetched (pending_), then steps the statement through the budget until done_. value converts the
 * current column through columnVariant. The name and type accessors combine SQLite's answers with
 * what the rewriter recorded.
 */
#include "platform/sql/engine/StatementCursor.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/VariantBinding.h"

namespace sql::engine {

int StatementCursor::columnCount() const { return sqlite3_column_count(statement_.get()); }

std::string StatementCursor::columnName(int column) const {
    checkColumn(column);
    // A name recorded by the rewriter wins. Otherwise SQLite's name is upper-cased unless it was
    // written quoted, so a column total reads TOTAL unless total is among the quoted names.
    if (column < static_cast<int>(columnNames_.size()) && !columnNames_[column].empty())
        return columnNames_[column];
    const char* name = sqlite3_column_name(statement_.get(), column);
    const std::string text = name ? name : "";
    return quotedNames_.count(text) ? text : core::UpperCaseAscii(text);
}

std::string StatementCursor::declaredType(int column) const {
    checkColumn(column);
    const char* type = sqlite3_column_decltype(statement_.get(), column);
    // SQLite's declared type wins; the rewriter's type is the fallback for expressions, for which
    // SQLite reports none.
    if (!type && column < static_cast<int>(columnTypes_.size()))
        return columnTypes_[column];
    return type ? type : "";
}

bool StatementCursor::next() {
    if (pending_) {
        pending_ = false;
        onRow_ = true;
        return true;
    }
    if (done_)
        return false;
    onRow_ = budget_.step(statement_);
    // Once stepping reports no row, done_ keeps later calls from stepping the finished statement
    // again.
    done_ = !onRow_;
    return onRow_;
}

core::Variant StatementCursor::value(int column) const {
    checkColumn(column);
    if (!onRow_)
        throw core::EDatabaseError("No current row");
    core::Variant v = columnVariant(statement_.get(), column);
    // SQLite's arithmetic goes past the range to infinity; the host's database raises instead.
    if (v.type() == core::varDouble && !std::isfinite(v.toDouble()))
        throw core::EDatabaseError("ORA-01426: numeric overflow");
    return v;
}

void StatementCursor::checkColumn(int column) const {
    if (column < 0 || column >= columnCount())
        throw core::EDatabaseError("Column index " + std::to_string(column) + " out of range");
}

}  // namespace sql::engine
