#pragma once

#include <string>
#include <vector>

#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/rewrite/Syntax.h"
#include "platform/sql/engine/rewrite/Typing.h"

namespace sql::engine::rewrite {

// Gives every expression of a statement Oracle's type (DATE, NUMBER, VARCHAR2) from the tables' declared
// columns and the bound values' types; writes Oracle's implicit conversions out (with the session's NLS
// formats, bound as hidden values), rounds DATE arithmetic to the second, checks divisors and scalar
// sub-selects, and refuses what Oracle refuses (ORA-00904, ORA-00932, ORA-00937, ORA-00979).
class TypePass {
public:
    TypePass(const ColumnLookup& columns, const BindTypes& binds) : columns_(columns), binds_(binds) {}

    // The wraps for the emitter; the type names of a query's result columns go to columnTypes.
    Typing run(Nodes& root, std::vector<std::string>& columnTypes);

private:
    const ColumnLookup& columns_;
    const BindTypes& binds_;
};

}  // namespace sql::engine::rewrite
