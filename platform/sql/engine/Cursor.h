#pragma once

#include <string>

#include "platform/core/Variant.h"

namespace sql::engine {

// Rows of one executed statement; a forward-only cursor over the SQLite statement.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual std::string columnName(int column) const = 0;  // upper case unless written as a quoted alias
    // The column's declared type ("NUMBER", "DATE", "VARCHAR2(40)"), "" for expressions.
    virtual std::string declaredType(int column) const = 0;
    virtual bool next() = 0;                            // false after the last row
    virtual core::Variant value(int column) const = 0;  // varNull, varInt64, varDouble, varUString or varBytes
};

// What a statement without rows returns.
class EmptyCursor : public Cursor {
public:
    int columnCount() const override { return 0; }
    std::string columnName(int) const override { return {}; }
    std::string declaredType(int) const override { return {}; }
    bool next() override { return false; }
    core::Variant value(int) const override { return core::Variant::null(); }
};

}  // namespace sql::engine
