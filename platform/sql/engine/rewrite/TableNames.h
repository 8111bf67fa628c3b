#pragma once

#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// Oracle names a table without alias by its own name; SQLite names it "SCHEMA.OBJECT". Gives such a
// table its object name as alias, at every level.
void addTableAliases(Nodes& v);

// The target of DELETE and UPDATE in SQLite's form (DELETE x -> DELETE FROM x; an alias needs AS).
void fixDmlTarget(Nodes& root);

}  // namespace sql::engine::rewrite
