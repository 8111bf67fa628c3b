#pragma once

#include "platform/core/Variant.h"

struct sqlite3_stmt;

namespace sql::engine {

// Binds a value the way the host database takes it: null/empty and '' as NULL, integral numbers as
// integers (so 10.0 equals a '10' text column), other numbers as reals, dates as day counts, Booleans
// as 1/0, texts as UTF-8, byte arrays as blobs (an empty one as NULL). Raises EDatabaseError.
void bindVariant(sqlite3_stmt* stmt, int index, const core::Variant& value);

// One column of the current row: varNull, varInt64, varDouble, varUString or varBytes.
core::Variant columnVariant(sqlite3_stmt* stmt, int column);

}  // namespace sql::engine
