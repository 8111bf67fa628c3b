#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sql/engine/SqliteStatement.h"

struct sqlite3;

namespace sql::engine {

// The state of one database session, kept in the connection's TEMP table KIRVO_SESSION_STATE
// (ATTRIBUTE, VALUE): USER, ROLE, EMPRESA, CLOCK_OFFSET (days), NLS_NUMERIC_CHARACTERS, NLS_DATE_FORMAT.
// Living in the connection, it is the same for every copy of the engine code that uses the connection.
class SessionState {
public:
    explicit SessionState(sqlite3* db);

    static void create(sqlite3* db, const std::string& user);  // the table and its first rows
    static bool exists(sqlite3* db);

    std::string user();
    double clockOffset();
    double sysdate();  // local now plus the clock offset, rounded to the second
    void setText(const std::string& attribute, const std::string& value);
    std::optional<std::string> text(const std::string& attribute);  // nullopt when unset
    // Binds the value of one of the engine's hidden markers (HiddenBinds); false for any other marker.
    bool bindHidden(SqliteStatement& stmt, int index, std::string_view marker);
    void setNumber(const std::string& attribute, double value);

private:
    SqliteStatement& reader();
    sqlite3* db_;
    SqliteStatement read_;
};

}  // namespace sql::engine
