#pragma once

#include "platform/sql/engine/rewrite/Syntax.h"
#include "platform/sql/engine/rewrite/Typing.h"

namespace sql::engine::rewrite {

// A GROUP BY of ten terms or more is written as GROUP BY ORA_GROUP_KEY(terms): SQLite's sorter then compares
// one blob per row instead of walking every term.
// The key sorts as the terms do, so groups, their order and ORDER BY ties come out as before. Terms that
// SQLite reads otherwise inside a call (a column position) leave the clause alone, and a statement that
// names a collation anywhere keeps all its clauses.
void keyGroupBy(const Nodes& root, Typing& typing);

}  // namespace sql::engine::rewrite
