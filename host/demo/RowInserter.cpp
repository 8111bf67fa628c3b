/*
 * Cell carries one typed value and binds it at a parameter index. RowInserter builds one quoted
 * INSERT with a placeholder per column, notes which columns are declared DATE, then for each row
 * binds every cell, steps the statement and resets it for the next row.
 */
#include "host/demo/RowInserter.h"

#include <sqlite3.h>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace host {

Cell Cell::blob(const std::string& bytes) {
    // An empty blob keeps the Blob kind, unlike an empty text, which stays NULL.
    Cell cell{std::string_view(bytes)};
    cell.kind_ = Kind::Blob;
    return cell;
}

void Cell::bind(sqlite3_stmt* statement, int index, bool date) const {
    switch (kind_) {
    case Kind::Null:
        sqlite3_bind_null(statement, index);
        break;
    case Kind::Integer:
        sqlite3_bind_int64(statement, index, integer_);
        break;
    // A date goes through the engine's one rounding: equal seconds are equal values.
    case Kind::Real:
        sqlite3_bind_double(statement, index, date ? core::RoundToSecond(real_) : real_);
        break;
    case Kind::Text:
        // SQLITE_STATIC means the engine does not copy, so the bytes must live until the step,
        // which happens inside the same insert call.
        sqlite3_bind_text(statement, index, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
        break;
    case Kind::Blob:
        sqlite3_bind_blob(statement, index, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
        break;
    }
}

RowInserter::RowInserter(sqlite3* db, std::string table, std::initializer_list<std::string_view> columns)
    : db_(db), table_(std::move(table)), columnCount_(static_cast<int>(columns.size())) {
    // The table name is quoted because it contains a dot, which unquoted would read as schema and
    // table.
    std::string sql = "INSERT INTO \"" + table_ + "\" (";
    std::string marks;
    bool first = true;
    for (std::string_view column : columns) {
        if (!first) {
            sql += ", ";
            marks += ", ";
        }
        first = false;
        sql.append(column);
        marks += '?';
    }
    sql += ") VALUES (" + marks + ")";
    // Worked out before preparing; a column not found in the table counts as not a date.
    dates_ = dateColumns(columns);
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        // The destructor does not run when a constructor throws, so the statement is released
        // here.
        sqlite3_finalize(statement_);
        throw core::EDatabaseError("Cannot prepare the insert into " + table_ + ": " + message);
    }
}

std::vector<bool> RowInserter::dateColumns(std::initializer_list<std::string_view> columns) const {
    std::vector<bool> dates;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db_, "SELECT upper(type) FROM pragma_table_info(?1) WHERE upper(name) = upper(?2)", -1, &info,
                       nullptr);
    for (std::string_view column : columns) {
        sqlite3_bind_text(info, 1, table_.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(info, 2, column.data(), static_cast<int>(column.size()), SQLITE_STATIC);
        const auto* type = sqlite3_step(info) == SQLITE_ROW ? sqlite3_column_text(info, 0) : nullptr;
        // Only a declared type equal to DATE, in any case, counts as a date; DATETIME, for
        // example, does not.
        dates.push_back(type && std::string_view(reinterpret_cast<const char*>(type)) == "DATE");
        sqlite3_reset(info);
    }
    sqlite3_finalize(info);
    return dates;
}

RowInserter::~RowInserter() { sqlite3_finalize(statement_); }

void RowInserter::insert(std::initializer_list<Cell> row) {
    // Checked before binding, so no partial row is ever stepped.
    if (static_cast<int>(row.size()) != columnCount_) {
        throw core::EDatabaseError("Insert into " + table_ + ": " + std::to_string(row.size()) + " values for " +
                                   std::to_string(columnCount_) + " columns");
    }
    int index = 1;
    for (const Cell& cell : row) {
        cell.bind(statement_, index, dates_[static_cast<size_t>(index - 1)]);
        ++index;
    }
    if (sqlite3_step(statement_) != SQLITE_DONE) {
        std::string message = sqlite3_errmsg(db_);
        // Reset after a failure too, so the statement can take the next row.
        sqlite3_reset(statement_);
        throw core::EDatabaseError("Insert into " + table_ + " failed: " + message);
    }
    sqlite3_reset(statement_);
}

}  // namespace host
