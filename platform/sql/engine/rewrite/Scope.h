#pragma once

#include <string>
#include <vector>

#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// The names a query block sees: its FROM entries, then those of the blocks around it.

struct Column {
    std::string name;
    SqlType type = SqlType::Unknown;
};

// A table, view or inline view of a FROM list, with the name the block knows it by.
struct Entry {
    std::string alias;
    std::vector<Column> columns;
    bool known = false;  // the columns are all there are
};

struct Scope {
    std::vector<Entry> entries;
    const Scope* outer = nullptr;
};

struct Resolved {
    const Entry* entry = nullptr;
    const Column* column = nullptr;
    bool own = false;  // an entry of the innermost scope
};

// The column a name (with its qualifier, or none) stands for in a scope and the scopes around it.
Resolved resolve(const Scope& scope, const std::string& qualifier, const std::string& name);

// A stored table or view of a FROM list, with its declared columns' types when the lookup knows it.
Entry tableEntry(const Node& n, const ColumnLookup& lookup);

}  // namespace sql::engine::rewrite
