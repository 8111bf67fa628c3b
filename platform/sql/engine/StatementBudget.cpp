/*
 * Caps the work of a statement. step puts SQLite's progress handler on the connection for one
 * sqlite3_step only. progress counts each callback, and its nonzero return interrupts the
 * statement. step then rewords the resulting error when the budget caused it.
 */
#include "platform/sql/engine/StatementBudget.h"

#include <sqlite3.h>

#include <string>

#include "platform/core/Exceptions.h"

namespace sql::engine {

int StatementBudget::progress(void* budget) {
    auto* self = static_cast<StatementBudget*>(budget);
    // used_ is never reset, so the count runs on across every row stepped; with limit 3 the fourth
    // callback interrupts.
    return ++self->used_ > self->limit_ ? 1 : 0;
}

bool StatementBudget::step(SqliteStatement& statement) {
    if (limit_ <= 0)
        return statement.step();
    sqlite3* db = sqlite3_db_handle(statement.get());
    struct Handler {
        sqlite3* db;
        StatementBudget* budget;
        Handler(sqlite3* d, StatementBudget* b) : db(d), budget(b) {
            sqlite3_progress_handler(db, instructionsPerStep, progress, budget);
        }
        ~Handler() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    } handler(db, this);
    try {
        return statement.step();
    } catch (const core::EDatabaseError&) {
        // Only an overrun budget is reworded; any other database error is rethrown as it was.
        if (used_ > limit_)
            throw core::EDatabaseError(
                "ORA-01013: user requested cancel of current operation: the statement used up "
                "its budget of " +
                std::to_string(limit_) + " steps of " + std::to_string(instructionsPerStep) + " instructions");
        throw;
    }
}

}  // namespace sql::engine
