#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sql/engine/Catalog.h"

struct sqlite3;

namespace sql::engine {

// Registers the catalog's FUNCTION routines on one connection as SQLite functions named
// Rewriter::functionName(name), one argument per parameter. A call runs the routine's rewritten
// SELECT on the same connection with the arguments bound by parameter name and returns the first
// column of the first row, or NULL. The registrations live in this code: remove them before the code goes.
class RoutineFunctions {
public:
    explicit RoutineFunctions(sqlite3* db);
    ~RoutineFunctions();
    RoutineFunctions(const RoutineFunctions&) = delete;
    RoutineFunctions& operator=(const RoutineFunctions&) = delete;

    // Registers the functions among `routines` and removes earlier registrations no longer there.
    // Their bodies name objects of the database's `schemas`.
    void install(const std::vector<RoutineDefinition>& routines, const SchemaNames& schemas);
    void removeAll();

private:
    sqlite3* db_;
    std::set<std::pair<std::string, int>> registered_;  // function name, argument count
};

}  // namespace sql::engine
