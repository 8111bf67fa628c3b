#include "platform/sql/engine/Authorizer.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/Rewriter.h"

namespace sql::engine {

namespace {

std::string upper(const char* text) { return text ? core::UpperCaseAscii(text) : std::string(); }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// DUAL (every statement FROM DUAL expects its one row), the catalog, the session's state and SQLite's own
// tables: never written by a user's statement. The schema tables are the exception: SQLite refuses a
// statement that writes them directly, and every statement that writes them indirectly is one that
// creates, drops or alters an object, refused as that.
bool isProtectedTable(const std::string& table) {
    if (table == "SQLITE_MASTER" || table == "SQLITE_TEMP_MASTER" || table == "SQLITE_SCHEMA" ||
        table == "SQLITE_TEMP_SCHEMA")
        return false;
    return table == "DUAL" || startsWith(table, "KIRVO_CATALOG_") || table == "KIRVO_SESSION_STATE" ||
           startsWith(table, "SQLITE_");
}

// Of the password tables, a user may read the names only. No column at all is a table read for its
// rows alone (COUNT(*)), which shows nothing secret.
bool isSecretColumn(const std::string& table, const std::string& column) {
    return (table == "KIRVO_CATALOG_USER" || table == "KIRVO_CATALOG_ROLE") && column != "NAME" && !column.empty();
}

// The role that must be enabled to reach a stored object, "SCHEMA.OBJECT" of the file or a routine's
// function "SCHEMA__...": none when its schema is granted to no role or to the enabled one. The
// session-private tables (the "temp" database) hold only what the session itself wrote there.
std::optional<std::string> closedGate(const KirvoAuthorizerControl& control, const std::string& database,
                                      const std::string& object, const char* separator) {
    const auto* rules = static_cast<const AuthorizerRules*>(control.rules);
    if (!rules || rules->grants.empty())
        return std::nullopt;
    // SQLite names no database for a table it reads no column of: the name finds a TEMP table first.
    if (database == "TEMP" || (database.empty() && rules->sessionTables.count(object) > 0))
        return std::nullopt;
    for (const auto& [schema, role] : rules->grants) {
        if (!startsWith(object, (schema + separator).c_str()))
            continue;
        if (role == control.role)
            return std::nullopt;
        return role;
    }
    return std::nullopt;
}

std::optional<std::string> gatedTable(const KirvoAuthorizerControl& control, const std::string& database,
                                      const std::string& verb, const std::string& table) {
    if (const std::optional<std::string> role = closedGate(control, database, table, "."))
        return verb + table + " without the role " + *role;
    return std::nullopt;
}

// A routine's function name with the dots of its qualified name.
std::string routineName(const std::string& function) {
    std::string name = function;
    for (std::size_t at = name.find("__"); at != std::string::npos; at = name.find("__", at + 1))
        name.replace(at, 2, ".");
    return name;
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
std::optional<std::string> refusal(const KirvoAuthorizerControl& control, int action, const char* first,
                                   const char* second, const char* database) {
    const std::string a = upper(first);
    const std::string b = upper(second);
    const std::string db = upper(database);
    switch (action) {
    case SQLITE_READ:
        if (isSecretColumn(a, b))
            return "SELECT " + a + "." + b;
        return gatedTable(control, db, "SELECT ", a);
    case SQLITE_INSERT:
        return isProtectedTable(a) ? std::optional<std::string>("INSERT INTO " + a)
                                   : gatedTable(control, db, "INSERT INTO ", a);
    case SQLITE_UPDATE:
        return isProtectedTable(a) ? std::optional<std::string>("UPDATE " + a) : gatedTable(control, db, "UPDATE ", a);
    case SQLITE_DELETE:
        return isProtectedTable(a) ? std::optional<std::string>("DELETE FROM " + a)
                                   : gatedTable(control, db, "DELETE FROM ", a);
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
        // A routine of a schema.
        if (const std::optional<std::string> role = closedGate(control, "MAIN", b, "__"))
            return "EXECUTE " + routineName(b) + " without the role " + *role;
        return std::nullopt;
    default:  // SELECT, transactions, savepoints, recursive queries
        return std::nullopt;
    }
}

int authorize(void* data, int action, const char* first, const char* second, const char* database, const char*) {
    auto* control = static_cast<KirvoAuthorizerControl*>(data);
    if (control->engineWork > 0)
        return SQLITE_OK;
    try {
        const std::optional<std::string> refused = refusal(*control, action, first, second, database);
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

void Authorizer::install(sqlite3* db, KirvoAuthorizerControl* control, const AuthorizerRules* rules) {
    clearRefusal(control);
    control->role[0] = '\0';
    control->authorize = authorize;
    control->rules = rules;
    // SQLite's own guard against statements that would corrupt the file, and no extension loading.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (sqlite3_set_authorizer(db, authorize, control) != SQLITE_OK)
        throw core::EDatabaseError(std::string("Cannot install the session's authorizer: ") + sqlite3_errmsg(db));
}

void Authorizer::enableRole(sqlite3* db, KirvoAuthorizerControl* control, const std::string& role) {
    if (!control)
        return;
    const bool fits = role.size() < sizeof control->role;
    std::memcpy(control->role, role.data(), fits ? role.size() : 0);
    control->role[fits ? role.size() : 0] = '\0';
    // SQLite checks rights when it prepares: setting the callback again marks every prepared statement
    // (the caches', the routines') to be prepared anew, so none keeps the rights of the role before.
    if (sqlite3_set_authorizer(db, control->authorize, control) != SQLITE_OK)
        throw core::EDatabaseError(std::string("Cannot install the session's authorizer: ") + sqlite3_errmsg(db));
}

namespace {

void ask(KirvoAuthorizerControl* control, int action, const char* first, const char* second, const char* database) {
    if (!control || control->authorize(control, action, first, second, database, nullptr) == SQLITE_OK)
        return;
    Authorizer::throwIfRefused(control);
    throw core::EDatabaseError("ORA-01031: insufficient privileges");
}

}  // namespace

void Authorizer::checkRead(KirvoAuthorizerControl* control, const std::string& database, const std::string& table,
                           const std::string& column) {
    ask(control, SQLITE_READ, table.c_str(), column.c_str(), database.c_str());
}

void Authorizer::checkCall(KirvoAuthorizerControl* control, const std::string& procedure) {
    ask(control, SQLITE_FUNCTION, nullptr, Rewriter::functionName(procedure).c_str(), nullptr);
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
