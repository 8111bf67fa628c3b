#pragma once

#include <string_view>

struct sqlite3;

namespace sql::engine {

// Whether the result of a statement depends on its bound values (and DUAL) alone: it opens no table but
// DUAL, writes nothing and calls only functions whose result depends on their arguments alone (SQLite's own
// deterministic ones, those of Functions that read no session setting). Told from the statement's bytecode;
// whatever is not recognised there counts as depending on more.
bool dependsOnBindingsOnly(sqlite3* db, std::string_view sql);

}  // namespace sql::engine
