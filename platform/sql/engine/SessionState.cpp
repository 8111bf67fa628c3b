/*
 * Keeps one session's attributes as rows of a TEMP table on its connection. create must run before
 * any read, since the shared reader is prepared against that table on first use. Every getter
 * borrows the one persistent reader statement, binds an attribute name, steps it once and resets
 * it. Setters prepare a fresh upsert per call.
 */
#include "platform/sql/engine/SessionState.h"

#include <sqlite3.h>

#include "platform/core/DateTime.h"
#include "platform/sql/engine/Rewriter.h"

namespace sql::engine {

SessionState::SessionState(sqlite3* db) : db_(db) {}

void SessionState::create(sqlite3* db, const std::string& user) {
    // INSERT OR IGNORE leaves rows that are already there untouched, so running create again on a
    // connection keeps its ROLE, CLOCK_OFFSET and formats; only USER is overwritten below.
    execSql(db,
            "CREATE TEMP TABLE IF NOT EXISTS KIRVO_SESSION_STATE (ATTRIBUTE TEXT PRIMARY KEY, VALUE);"
            "INSERT OR IGNORE INTO temp.KIRVO_SESSION_STATE (ATTRIBUTE, VALUE) VALUES"
            " ('ROLE', NULL), ('EMPRESA', 0), ('CLOCK_OFFSET', 0),"
            " ('NLS_NUMERIC_CHARACTERS', NULL), ('NLS_DATE_FORMAT', NULL);");
    SqliteStatement stmt(db, "INSERT OR REPLACE INTO temp.KIRVO_SESSION_STATE (ATTRIBUTE, VALUE) VALUES ('USER', ?1)");
    stmt.bindText(1, user);
    stmt.step();
}

bool SessionState::exists(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, "SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = 'KIRVO_SESSION_STATE'",
                           -1, &stmt, nullptr);
    // A failed prepare leaves stmt null and the step is skipped; sqlite3_finalize accepts null.
    const bool found = rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

SqliteStatement& SessionState::reader() {
    if (!read_)
        read_ = SqliteStatement(db_, "SELECT VALUE FROM temp.KIRVO_SESSION_STATE WHERE ATTRIBUTE = ?1", true);
    // Reset here also clears the bindings, so a caller that left the statement mid-step or bound
    // does not leak into the next read.
    read_.reset();
    return read_;
}

std::string SessionState::user() {
    SqliteStatement& stmt = reader();
    stmt.bindText(1, "USER");
    std::string user = stmt.step() ? stmt.textAt(0) : std::string();
    stmt.reset();
    return user;
}

double SessionState::clockOffset() {
    SqliteStatement& stmt = reader();
    stmt.bindText(1, "CLOCK_OFFSET");
    // A missing row and a NULL value both read as 0.0. An offset of 1.5 puts SYSDATE a day and a
    // half ahead.
    const double offset = stmt.step() ? stmt.doubleAt(0) : 0.0;
    stmt.reset();
    return offset;
}

double SessionState::sysdate() { return core::RoundToSecond(core::Now() + clockOffset()); }

std::optional<std::string> SessionState::text(const std::string& attribute) {
    SqliteStatement& stmt = reader();
    stmt.bindText(1, attribute);
    std::optional<std::string> value;
    // A stored NULL, such as ROLE right after create, reads as unset just like a missing
    // attribute.
    if (stmt.step() && !stmt.isNull(0))
        value = stmt.textAt(0);
    stmt.reset();
    return value;
}

bool SessionState::bindHidden(SqliteStatement& stmt, int index, std::string_view marker) {
    // While the session sets no date format, dates read and write as the database tool shows them.
    static constexpr const char* defaultDateFormat = "YYYY-MM-DD HH24:MI:SS";
    if (marker == HiddenBinds::sysdate)
        stmt.bindDouble(index, sysdate());
    else if (marker == HiddenBinds::user)
        stmt.bindText(index, user());
    else if (marker == HiddenBinds::dateFormat)
        stmt.bindText(index, text("NLS_DATE_FORMAT").value_or(defaultDateFormat));
    else if (marker == HiddenBinds::numericCharacters)
        stmt.bindText(index, text("NLS_NUMERIC_CHARACTERS").value_or(".,"));
    else
        return false;
    return true;
}

void SessionState::setText(const std::string& attribute, const std::string& value) {
    SqliteStatement stmt(db_, "INSERT OR REPLACE INTO temp.KIRVO_SESSION_STATE (ATTRIBUTE, VALUE) VALUES (?1, ?2)");
    stmt.bindText(1, attribute);
    stmt.bindText(2, value);
    stmt.step();
}

void SessionState::setNumber(const std::string& attribute, double value) {
    SqliteStatement stmt(db_, "INSERT OR REPLACE INTO temp.KIRVO_SESSION_STATE (ATTRIBUTE, VALUE) VALUES (?1, ?2)");
    stmt.bindText(1, attribute);
    // Stored as a REAL, which clockOffset reads back with doubleAt.
    stmt.bindDouble(2, value);
    stmt.step();
}

}  // namespace sql::engine
