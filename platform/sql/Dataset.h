#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/sql/Field.h"

namespace sql {

// Rows fetched once into memory, with a cursor. Query fills it; other datasets (buffered copies) may too.
class Dataset {
public:
    Dataset();
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    virtual void open() = 0;
    virtual void close();
    bool active() const { return active_; }

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index);                      // raises on a bad index
    Field& fieldByName(const std::string& name);  // letter case ignored; raises EDatabaseError "Field 'X' not found"
    Field* findField(const std::string& name);

    // Cursor
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rows_.empty(); }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    int recNo() const { return current_; }  // 0-based row index, -1 when empty
    void moveTo(int row);                   // clamps; sets eof/bof as a cursor move would
    using Bookmark = int;
    Bookmark bookmark() const { return current_; }
    void gotoBookmark(Bookmark b) { moveTo(b); }

    // Value of a column at a row, for grids and the report generator.
    const core::Variant& valueAt(int row, int column) const;
    void setValueAt(int row, int column, core::Variant value);  // in memory only (check columns of search grids)

    // Declared types for expression columns: column name (any case) -> type. Falls back to the declared column type.
    void setFieldType(const std::string& column, FieldType type);

    std::function<void(Dataset&)> beforeOpen;
    std::function<void(Dataset&)> afterOpen;
    std::function<void(Dataset&)> afterScroll;

protected:
    // For subclasses: replace the result (fields and rows), make it active and go to the first row.
    void setResult(std::vector<std::pair<std::string, FieldType>> columns,
                   std::vector<std::vector<core::Variant>> rows);
    FieldType mappedType(const std::string& column, FieldType fallback) const;

private:
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    int current_ = -1;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::vector<core::Variant>> rows_;
    std::map<std::string, FieldType> typeMap_;  // upper-case names
};

}  // namespace sql
