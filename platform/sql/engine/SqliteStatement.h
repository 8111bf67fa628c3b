#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sql::engine {

// One prepared SQLite statement, finalized with its owner. Errors raise core::EDatabaseError with SQLite's text.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql, bool persistent = false);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    void bindNull(int index);
    void bindInt64(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, std::string_view value);
    void bindBlob(int index, std::string_view value);

    bool step();   // true while a row is there
    void reset();  // rewinds and clears the bindings

    bool isNull(int column) const;
    int64_t int64At(int column) const;
    double doubleAt(int column) const;
    std::string textAt(int column) const;
    std::string blobAt(int column) const;

private:
    void check(int rc) const;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// Raises EDatabaseError with the connection's last error text.
[[noreturn]] void throwSqliteError(sqlite3* db);

// Runs statements without results (several may be separated by semicolons).
void execSql(sqlite3* db, const char* sql);

}  // namespace sql::engine
