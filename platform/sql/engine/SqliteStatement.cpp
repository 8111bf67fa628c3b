#include "platform/sql/engine/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/core/Exceptions.h"

namespace sql::engine {

namespace {

// SQLite's texts of the errors the host's database has codes for, in the host's words.
std::string hostMessage(std::string message) {
    static constexpr std::string_view wrongCount = "wrong number of arguments to function ";
    if (message == "integer overflow")
        return "ORA-01426: numeric overflow";
    // SQLite's parser holds fewer levels of CASE and nested calls than the rewriter allows.
    if (message == "parser stack overflow")
        return "ORA-01706: expression nested too deeply for the database (parser stack overflow)";
    // Without the name: SQLite's is the translated one (IFNULL for NVL, KIRVO__F for KIRVO.F).
    if (message.starts_with(wrongCount))
        return "ORA-00909: invalid number of arguments";
    return message;
}

}  // namespace

void throwSqliteError(sqlite3* db) {
    throw core::EDatabaseError(db ? hostMessage(sqlite3_errmsg(db)) : "out of memory");
}

void execSql(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw core::EDatabaseError(message);
    }
}

namespace {

// What SQLite left of a text after its first statement holds nothing but blanks, comments and semicolons.
bool onlyTrivia(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == ';') {
            ++i;
        } else if (rest.substr(i, 2) == "--") {
            i = rest.find('\n', i);
            if (i == std::string_view::npos)
                return true;
        } else if (rest.substr(i, 2) == "/*") {
            i = rest.find("*/", i + 2);
            if (i == std::string_view::npos)
                return true;  // SQLite reads an open comment to the end as a comment
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, bool persistent) : db_(db) {
    const unsigned flags = persistent ? SQLITE_PREPARE_PERSISTENT : 0;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &stmt_, &tail) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throwSqliteError(db);
    }
    if (!stmt_)
        throw core::EDatabaseError("Empty SQL statement");
    // Text SQLite did not read would never run: refused, never dropped.
    if (tail && !onlyTrivia(sql.substr(static_cast<std::size_t>(tail - sql.data())))) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw core::EDatabaseError(
            "ORA-00933: SQL command not properly ended: the database would not read the text "
            "after the first statement");
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK)
        throwSqliteError(db_);
}

void SqliteStatement::bindNull(int index) { check(sqlite3_bind_null(stmt_, index)); }

void SqliteStatement::bindInt64(int index, int64_t value) { check(sqlite3_bind_int64(stmt_, index, value)); }

void SqliteStatement::bindDouble(int index, double value) { check(sqlite3_bind_double(stmt_, index, value)); }

void SqliteStatement::bindText(int index, std::string_view value) {
    check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::bindBlob(int index, std::string_view value) {
    check(sqlite3_bind_blob64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT));
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's own error text; reset so the connection's message is that of this statement.
    std::string message = hostMessage(sqlite3_errmsg(db_));
    sqlite3_reset(stmt_);
    throw core::EDatabaseError(message);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t SqliteStatement::int64At(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::doubleAt(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::textAt(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string SqliteStatement::blobAt(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

}  // namespace sql::engine
