#pragma once

#include <string_view>

namespace sql::engine {

// Whether a statement (as SQLite runs it) changes the schema: its first word, after blanks and comments,
// is CREATE, ALTER or DROP. A literal or quoted name in front is no such word.
bool changesSchema(std::string_view sql);

}  // namespace sql::engine
