#pragma once

#include <vector>

#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// The columns of stored tables and views that the USING and NATURAL joins of a statement compare, at every
// level: SQLite builds those comparisons itself and never reports them to the authorizer as reads.
// Where a side's columns are not known, a stored table's every column counts ("*").
std::vector<JoinedColumn> joinedColumns(const Nodes& root, const ColumnLookup& lookup);

}  // namespace sql::engine::rewrite
