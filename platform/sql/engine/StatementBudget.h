#pragma once

#include <cstdint>

#include "platform/sql/engine/SqliteStatement.h"

namespace sql::engine {

// The work one statement of a user may do, counted by SQLite's progress handler in steps of
// `instructionsPerStep` virtual-machine instructions (those of the routines the statement calls included).
// A statement that uses its budget up ends with ORA-01013 and gives its locks back, so a runaway query
// neither runs for ever nor keeps every writer out. The handler is on the connection only while this
// copy of the engine steps the statement: it never outlives the code it points into.
class StatementBudget {
public:
    static constexpr int instructionsPerStep = 1000;
    // Nine times what the reports' largest statement takes on a million labels (README.md); a runaway
    // query uses it up within about a minute.
    static constexpr int64_t defaultSteps = 2'000'000;

    // steps <= 0: no limit.
    explicit StatementBudget(int64_t steps) : limit_(steps) {}

    // Steps the statement; true while a row is there.
    bool step(SqliteStatement& statement);
    int64_t used() const { return used_; }

private:
    static int progress(void* budget);
    int64_t limit_;
    int64_t used_ = 0;
};

}  // namespace sql::engine
