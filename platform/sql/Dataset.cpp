/*
 * Holds a whole result in memory as rows of variants, with one Field per column and a cursor over
 * the rows. A subclass fetches the rows and hands them, with column names and types, to setResult.
 * setResult checks their width, brings each value to its column's type and puts the cursor on the
 * first row. Fields read through valueAt at the cursor's row, and Field references taken before
 * close() are not valid after it. The per-column type map survives close and is read by subclasses
 * through mappedType.
 */
#include "platform/sql/Dataset.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/FieldTypes.h"

namespace sql {

Dataset::Dataset() = default;

Dataset::~Dataset() = default;

void Dataset::close() {
    active_ = false;
    eof_ = true;
    bof_ = true;
    current_ = -1;
    fields_.clear();
    rows_.clear();
    // Releases the row storage as well as the count, so a closed dataset holds no memory for its
    // last result.
    rows_.shrink_to_fit();
}

Field& Dataset::field(int index) {
    if (index < 0 || index >= fieldCount())
        throw core::EDatabaseError("Field index " + std::to_string(index) + " out of range (the dataset has " +
                                   std::to_string(fieldCount()) + " fields)");
    return *fields_[index];
}

Field& Dataset::fieldByName(const std::string& name) {
    if (Field* found = findField(name))
        return *found;
    throw core::EDatabaseError("Field '" + name + "' not found");
}

Field* Dataset::findField(const std::string& name) {
    for (auto& f : fields_)
        if (core::SameText(f->fieldName(), name))
            return f.get();
    return nullptr;
}

// Cursor moves follow the library's dataset: next on the last row sets eof and stays there, prior on the
// first sets bof; a move that cannot happen (next at eof, prior at bof) does nothing and fires nothing.
void Dataset::first() {
    if (rows_.empty())
        return;
    current_ = 0;
    bof_ = true;
    eof_ = false;
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::last() {
    if (rows_.empty())
        return;
    current_ = recordCount() - 1;
    bof_ = false;
    eof_ = true;
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::next() {
    if (eof_)
        return;
    bof_ = false;
    // On the last row the position stays put and only eof is set: with 3 rows at index 2, next
    // leaves recNo at 2 and eof true.
    if (current_ < recordCount() - 1)
        ++current_;
    else
        eof_ = true;
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::prior() {
    if (bof_)
        return;
    eof_ = false;
    if (current_ > 0)
        --current_;
    else
        bof_ = true;
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::moveTo(int row) {
    if (rows_.empty())
        return;
    // With 3 rows, moveTo(5) gives eof, no bof and row 2; moveTo(-1) gives bof and row 0;
    // moveTo(1) clears both. afterScroll fires in each case.
    eof_ = row > recordCount() - 1;
    bof_ = row < 0;
    current_ = std::clamp(row, 0, recordCount() - 1);
    if (afterScroll)
        afterScroll(*this);
}

const core::Variant& Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount())
        throw core::EDatabaseError("Row " + std::to_string(row) + " out of range (the dataset has " +
                                   std::to_string(recordCount()) + " rows)");
    if (column < 0 || column >= fieldCount())
        throw core::EDatabaseError("Field index " + std::to_string(column) + " out of range (the dataset has " +
                                   std::to_string(fieldCount()) + " fields)");
    return rows_[row][column];
}

void Dataset::setValueAt(int row, int column, core::Variant value) {
    // The value is discarded; only the range checks matter, raising before anything is written.
    valueAt(row, column);  // checks the position
    rows_[row][column] = std::move(value);
}

void Dataset::setFieldType(const std::string& column, FieldType type) { typeMap_[core::UpperCaseAscii(column)] = type; }

FieldType Dataset::mappedType(const std::string& column, FieldType fallback) const {
    const auto found = typeMap_.find(core::UpperCaseAscii(column));
    return found == typeMap_.end() ? fallback : found->second;
}

void Dataset::setResult(std::vector<std::pair<std::string, FieldType>> columns,
                        std::vector<std::vector<core::Variant>> rows) {
    Dataset::close();  // only this class's state: a subclass's close may do more than drop the result
    // The old result is already dropped, so a row of the wrong length, or a value normalizeValue
    // cannot convert, leaves the dataset closed and empty.
    const size_t width = columns.size();
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != width)
            throw core::EDatabaseError("Row " + std::to_string(r) + " has " + std::to_string(rows[r].size()) +
                                       " values for " + std::to_string(width) + " fields");
    for (auto& row : rows)
        for (size_t c = 0; c < width; ++c)
            normalizeValue(row[c], columns[c].second);
    for (size_t c = 0; c < width; ++c) {
        // A repeated column name gets a suffix, so every field can be reached by name.
        std::string name = columns[c].first;
        // The search ignores letter case and retries until a free name turns up: ID, ID, id become
        // ID, ID_1, id_2.
        for (int n = 1; findField(name); ++n)
            name = columns[c].first + "_" + std::to_string(n);
        fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(c), std::move(name), columns[c].second));
    }
    rows_ = std::move(rows);
    active_ = true;
    // setResult fires no afterScroll; the caller does that once its own state is set.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

}  // namespace sql
