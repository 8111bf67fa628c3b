#pragma once

#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// SQLite merges a derived table into a grouping query around it and then runs a correlated sub-select
// of the derived table's select list once for every reference to its column: for each row's group key
// and again for each group's output. A derived table that a grouping query reads alone, with no WHERE of
// its own, and whose select list holds such a sub-select the grouping uses, gets LIMIT -1: SQLite does
// not merge a limited table into an aggregate, reads it row by row instead, and runs the sub-select once
// per row. LIMIT -1 keeps every row.
void keepCorrelatedDerivedTables(Nodes& v);

}  // namespace sql::engine::rewrite
