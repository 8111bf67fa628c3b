#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace sql::engine {

// ORA_GROUP_KEY(descending, v1, v2, ...): one blob standing for a row's GROUP BY values, so that SQLite's sorter
// compares one field instead of every term. Two rows get equal blobs exactly when SQLite's GROUP BY
// (BINARY collation) puts them in one group, and the blobs sort bytewise as SQLite sorts the values:
// NULL first, then numbers by value (an integer-valued real equal to the integer), texts by their bytes,
// blobs by their bytes; a term whose bit is set in the integer `descending` (bit 0 for v1) sorts the other
// way round. Deterministic and stateless.
void groupKey(sqlite3_context* context, int count, sqlite3_value** values);

}  // namespace sql::engine
