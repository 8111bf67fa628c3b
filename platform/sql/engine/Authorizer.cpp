#include "platform/sql/engine/Authorizer.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace sql::engine {

namespace {

std::string upper(const char* text) { return text ? core::UpperCaseAscii(text) : std::string(); }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The catalog, the session's state and SQLite's own tables: never written by a user's statement. The
// schema tables are the exception: SQLite refuses a statement that writes them directly, and every
// statement that writes them indirectly is one that creates, drops or alters an object, refused as that.
bool isProtectedTable(const std::string& table) {
    if (table == "SQLITE_MASTER" || table == "SQLITE_TEMP_MASTER" || table == "SQLITE_SCHEMA" ||
        table == "SQLITE_TEMP_SCHEMA")
        return false;
    return startsWith(table, "KIRVO_CATALOG_") || table == "KIRVO_SESSION_STATE" || startsWith(table, "SQLITE_");
}

// Of the password tables, a user may read the names only. No column at all is a table read for its
// rows alone (COUNT(*)), which shows nothing secret.
bool isSecretColumn(const std::string& table, const std::string& column) {
    return (table == "KIRVO_CATALOG_USER" || table == "KIRVO_CATALOG_ROLE") && column != "NAME" && !column.empty();
}

// Pragmas that describe a table and change nothing, whatever their argument.
bool isDescribingPragma(const std::string& name) {
    static const char* const allowed[] = {"TABLE_INFO", "TABLE_XINFO", "INDEX_LIST",
                                          "INDEX_INFO", "INDEX_XINFO", "FOREIGN_KEY_LIST"};
    for (const char* a : allowed)
        if (name == a)
            return true;
    return false;
}

// What a statement of a user may not do, described for the error text; nothing when it may.
std::optional<std::string> refusal(int action, const char* first, const char* second) {
    const std::string a = upper(first);
    const std::string b = upper(second);
    switch (action) {
    case SQLITE_READ:
        if (isSecretColumn(a, b))
            return "SELECT " + a + "." + b;
        return std::nullopt;
    case SQLITE_INSERT:
        return isProtectedTable(a) ? std::optional<std::string>("INSERT INTO " + a) : std::nullopt;
    case SQLITE_UPDATE:
        return isProtectedTable(a) ? std::optional<std::string>("UPDATE " + a) : std::nullopt;
    case SQLITE_DELETE:
        return isProtectedTable(a) ? std::optional<std::string>("DELETE FROM " + a) : std::nullopt;
    case SQLITE_PRAGMA:
        return isDescribingPragma(a) ? std::nullopt : std::optional<std::string>("PRAGMA " + a);
    case SQLITE_ATTACH:
        // VACUUM attaches its target itself: an empty name for a VACUUM in place, the file for VACUUM INTO.
        return a.empty() ? std::string("VACUUM") : "ATTACH or VACUUM INTO '" + std::string(first) + "'";
    case SQLITE_DETACH:
        return "DETACH " + a;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
        return "CREATE INDEX " + a;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
        return "CREATE TABLE " + a;
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        return "CREATE TRIGGER " + a;
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
        return "CREATE VIEW " + a;
    case SQLITE_CREATE_VTABLE:
        return "CREATE VIRTUAL TABLE " + a;
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
        return "DROP INDEX " + a;
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
        return "DROP TABLE " + a;
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
        return "DROP TRIGGER " + a;
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
        return "DROP VIEW " + a;
    case SQLITE_DROP_VTABLE:
        return "DROP VIRTUAL TABLE " + a;
    case SQLITE_ALTER_TABLE:
        return "ALTER TABLE " + b;
    case SQLITE_REINDEX:
        return "REINDEX " + a;
    case SQLITE_ANALYZE:
        return "ANALYZE " + a;
    case SQLITE_FUNCTION:
        // fts3_tokenizer hands out and takes code addresses (the system's SQLite enables it); extensions
        // load code.
        if (b == "FTS3_TOKENIZER" || b == "LOAD_EXTENSION")
            return "FUNCTION " + b;
        return std::nullopt;
    default:  // SELECT, transactions, savepoints, recursive queries
        return std::nullopt;
    }
}

int authorize(void* data, int action, const char* first, const char* second, const char*, const char*) {
    auto* control = static_cast<KirvoAuthorizerControl*>(data);
    if (control->engineWork > 0)
        return SQLITE_OK;
    try {
        const std::optional<std::string> refused = refusal(action, first, second);
        if (!refused)
            return SQLITE_OK;
        if (control->refused[0] != '\0')
            return SQLITE_DENY;  // the first refusal of a statement is the one reported
        const size_t length = std::min(refused->size(), sizeof control->refused - 1);
        std::memcpy(control->refused, refused->data(), length);
        control->refused[length] = '\0';
    } catch (...) {
        // Out of memory while describing it: still refused.
    }
    return SQLITE_DENY;
}

}  // namespace

void Authorizer::install(sqlite3* db, KirvoAuthorizerControl* control) {
    clearRefusal(control);
    // SQLite's own guard against statements that would corrupt the file, and no extension loading.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (sqlite3_set_authorizer(db, authorize, control) != SQLITE_OK)
        throw core::EDatabaseError(std::string("Cannot install the session's authorizer: ") + sqlite3_errmsg(db));
}

void Authorizer::clearRefusal(KirvoAuthorizerControl* control) {
    if (control)
        control->refused[0] = '\0';
}

void Authorizer::throwIfRefused(const KirvoAuthorizerControl* control) {
    if (control && control->refused[0] != '\0')
        throw core::EDatabaseError(std::string("ORA-01031: insufficient privileges: ") + control->refused);
}

}  // namespace sql::engine
