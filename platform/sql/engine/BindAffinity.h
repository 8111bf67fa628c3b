#pragma once

#include <set>
#include <string>
#include <string_view>

namespace sql::engine {

// The host database compares a text with a number as numbers; SQLite compares them as texts when the
// text is a column with text affinity. Writing a marker bound to a number as CAST(:NAME AS NUMERIC)
// gives it numeric affinity, so a text column is read as a number against it ('0101' equals 101).
// `names`: upper-case marker names without the colon. Literals, quoted names and comments are left alone.
std::string withNumericAffinity(std::string_view sql, const std::set<std::string>& names);

}  // namespace sql::engine
