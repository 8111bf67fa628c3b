#pragma once

#include <string>
#include <string_view>

#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// Oracle names an unaliased expression column after its text: upper case outside literals, no blanks.
std::string oracleColumnName(std::string_view source);

// The names of the result columns that SQLite would give differently from Oracle (statement.columnNames).
void nameSelectList(const Nodes& root, RewrittenStatement& statement);

}  // namespace sql::engine::rewrite
