#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sql/engine/SqliteStatement.h"

namespace sql::engine {

// Prepared statements of the texts a connection has run, ready to run again: a report reopens one query
// text once per summary row. A statement in use by an open cursor is not here; a second user of the
// same text prepares its own.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}

    SqliteStatement take(const std::string& sql) {
        if (const auto it = idle_.find(sql); it != idle_.end() && !it->second.empty()) {
            SqliteStatement stmt = std::move(it->second.back());
            it->second.pop_back();
            return stmt;
        }
        return SqliteStatement(db_, sql, true);
    }

    void giveBack(const std::string& sql, SqliteStatement stmt) {
        if (!stmt)
            return;
        stmt.reset();
        if (idle_.size() >= limit && !idle_.count(sql))
            idle_.clear();
        auto& list = idle_[sql];
        if (list.size() < perText)
            list.push_back(std::move(stmt));
    }

private:
    static constexpr size_t limit = 200;
    static constexpr size_t perText = 2;
    sqlite3* db_;
    std::unordered_map<std::string, std::vector<SqliteStatement>> idle_;
};

}  // namespace sql::engine
