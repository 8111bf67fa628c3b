#pragma once

#include <string>
#include <vector>

#include "platform/sql/engine/rewrite/Scope.h"

namespace sql::engine::rewrite {

// Oracle's grouping rules for a query block: what a grouped select list may name (ORA-00937, ORA-00979),
// and a select alias used as a GROUP BY key (ORA-00904).

// Refuses a select item of a grouped block that names a column of the block's own tables outside its keys.
void checkGrouped(const Nodes& v, Span item, const std::vector<Span>& keys, const Scope& scope, bool grouped);

// Refuses a GROUP BY key that names a select alias, where the tables have no such column.
void checkGroupKey(const Nodes& v, Span key, const Scope& scope, const std::vector<std::string>& aliases);

}  // namespace sql::engine::rewrite
