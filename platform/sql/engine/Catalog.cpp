/*
 * Stores the engine's own definitions in catalog tables of the main database: routines,
 * session-private tables, user and role passwords, schemas, schema grants and the owner. The
 * Session-taking methods validate names with checkedName and write the catalog. Routine and schema
 * changes then call session.reloadRoutines so the session sees them. The sqlite3-taking methods
 * read the catalog back, at log-on or on reload. createSessionTable rebuilds each session table as
 * a TEMP table with conversion triggers. The schema, owner and grant tables may be missing from a
 * file, so readers check with hasTable and writers create the table on first use.
 */
#include "platform/sql/engine/Catalog.h"

#include <sqlite3.h>

#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/ColumnList.h"
#include "platform/sql/engine/PasswordHash.h"
#include "platform/sql/engine/Session.h"
#include "platform/sql/engine/SessionState.h"
#include "platform/sql/engine/SqliteStatement.h"

namespace sql::engine {

namespace {

// Qualified names of routines and tables: identifiers joined by dots.
std::string checkedName(const std::string& name, const char* what) {
    // Example: " hr.Emp " becomes "HR.EMP"; "HR..EMP", ".EMP", "HR." and "HR-EMP" are refused. The
    // error quotes the name as passed.
    const std::string upper = core::UpperCaseAscii(core::Trim(name));
    bool valid = !upper.empty() && upper.front() != '.' && upper.back() != '.';
    for (size_t i = 0; valid && i < upper.size(); ++i) {
        const char c = upper[i];
        // upper[i - 1] is always in range here, because the first character was already checked
        // not to be a dot.
        valid = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#' ||
                (c == '.' && upper[i - 1] != '.');
    }
    if (!valid)
        throw core::EDatabaseError(std::string("Invalid ") + what + " name '" + name + "'");
    return upper;
}

// Joins with bare commas, the form split reads back: {"A","B"} gives "A,B".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : ",") + p;
    return out;
}

// Trims each part and drops empty ones, so "A, ,B," gives {"A","B"}, and "" gives an empty list.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = text.find(',', from);
        const std::string part =
            core::Trim(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (!part.empty())
            parts.push_back(part);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return parts;
}

// Texts stored in a number or date column are converted the way the host database converts them,
// with the session's national-language settings (a value staged as "1,5" is the number 1.5).
// Built from the checked column list only; each trigger is prepared as one statement.
void createConversionTriggers(sqlite3* db, const std::string& table, const ColumnList& columns) {
    // Example: a number column AMOUNT and a date column CREATED give WHEN typeof(NEW."AMOUNT") =
    // 'text' OR typeof(NEW."CREATED") = 'text', and SET "AMOUNT" = ORA_IMPLICIT_NUMBER("AMOUNT"),
    // "CREATED" = ORA_IMPLICIT_DATE("CREATED").
    std::string when;
    std::string set;
    std::string names;
    for (const ColumnList::Column& c : columns.columns()) {
        if (c.kind == ColumnList::Kind::Other)
            continue;
        const std::string name = "\"" + c.name + "\"";
        when += (when.empty() ? "" : " OR ") + std::string("typeof(NEW.") + name + ") = 'text'";
        set += (set.empty() ? "" : ", ") + name + " = " +
               (c.kind == ColumnList::Kind::Date ? "ORA_IMPLICIT_DATE(" : "ORA_IMPLICIT_NUMBER(") + name + ")";
        names += (names.empty() ? "" : ", ") + name;
    }
    // A table with only Other columns gets no triggers at all.
    if (names.empty())
        return;
    const std::string quoted = "\"" + table + "\"";
    const std::string body =
        " FOR EACH ROW WHEN " + when + " BEGIN UPDATE " + quoted + " SET " + set + " WHERE rowid = NEW.rowid; END";
    // IF NOT EXISTS keeps triggers that already exist on the connection, so creating a table a
    // second time adds nothing.
    SqliteStatement(
        db, "CREATE TEMP TRIGGER IF NOT EXISTS \"" + table + "#TEXT_INSERTED\" AFTER INSERT ON " + quoted + body)
        .step();
    // The update trigger fires only on updates of the converted columns; changing other columns
    // leaves stored values alone.
    SqliteStatement(db, "CREATE TEMP TRIGGER IF NOT EXISTS \"" + table + "#TEXT_UPDATED\" AFTER UPDATE OF " + names +
                            " ON " + quoted + body)
        .step();
}

const char* kindText(RoutineKind kind) { return kind == RoutineKind::Function ? "FUNCTION" : "PROCEDURE"; }

void storePassword(sqlite3* db, const char* table, const std::string& name, const std::string& password) {
    // An empty password is refused here, before any hashing or writing.
    if (password.empty())
        throw core::EDatabaseError("A password must not be empty");
    const PasswordHash hash = PasswordHash::create(password);
    // NAME is the primary key, so OR REPLACE overwrites a name's earlier salt, hash and count
    // instead of failing.
    SqliteStatement stmt(
        db, std::string("INSERT OR REPLACE INTO ") + table + " (NAME, SALT, HASH, ITERATIONS) VALUES (?1, ?2, ?3, ?4)");
    stmt.bindText(1, name);
    stmt.bindBlob(2, hash.salt);
    stmt.bindBlob(3, hash.hash);
    stmt.bindInt64(4, hash.iterations);
    stmt.step();
}

Catalog::PasswordCheck checkPassword(sqlite3* db, const char* table, const std::string& name,
                                     const std::string& password) {
    SqliteStatement stmt(db, std::string("SELECT SALT, HASH, ITERATIONS FROM ") + table + " WHERE NAME = ?1");
    // Stored names are upper case (checkedName), so the name is upper-cased to find its row; it is
    // not trimmed.
    stmt.bindText(1, core::UpperCaseAscii(name));
    if (!stmt.step()) {
        // On both failing paths checkAgainstNothing is still called on the password before
        // returning.
        PasswordHash::checkAgainstNothing(password);
        return Catalog::PasswordCheck::UnknownName;
    }
    const int64_t iterations = stmt.int64At(2);
    // A stored iteration count outside 1..maxIterations is reported as a wrong password and never
    // used for hashing.
    if (iterations < 1 || iterations > PasswordHash::maxIterations) {
        PasswordHash::checkAgainstNothing(password);
        return Catalog::PasswordCheck::WrongPassword;
    }
    PasswordHash stored;
    stored.salt = stmt.blobAt(0);
    stored.hash = stmt.blobAt(1);
    stored.iterations = static_cast<int>(iterations);
    return stored.matches(password) ? Catalog::PasswordCheck::Right : Catalog::PasswordCheck::WrongPassword;
}

// The routine of a row of NAME, KIND, PARAMS, BODY.
RoutineDefinition routineAt(const SqliteStatement& row) {
    RoutineDefinition r;
    r.name = row.textAt(0);
    // Any KIND other than "PROCEDURE" reads as a function; the table's CHECK admits only the two
    // words.
    r.kind = row.textAt(1) == "PROCEDURE" ? RoutineKind::Procedure : RoutineKind::Function;
    r.parameters = split(row.textAt(2));
    r.body = row.textAt(3);
    return r;
}

// A catalog table that a file made by an older build may lack.
bool hasTable(sqlite3* db, const char* name) {
    // Looks in the main database only, so a TEMP table of the same name does not count.
    SqliteStatement stmt(db, "SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?1");
    stmt.bindText(1, name);
    stmt.step();
    return stmt.int64At(0) > 0;
}

}  // namespace

void Catalog::createTables(sqlite3* db) {
    // IF NOT EXISTS makes this rerunnable: on an existing file it adds only the missing tables and
    // keeps every row.
    execSql(db,
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_ROUTINE ("
            " NAME TEXT PRIMARY KEY, KIND TEXT NOT NULL CHECK (KIND IN ('FUNCTION', 'PROCEDURE')),"
            " PARAMS TEXT NOT NULL DEFAULT '', BODY TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_USER (NAME TEXT PRIMARY KEY, SALT BLOB, HASH BLOB, ITERATIONS "
            "INTEGER);"
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_ROLE (NAME TEXT PRIMARY KEY, SALT BLOB, HASH BLOB, ITERATIONS "
            "INTEGER);"
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_SESSION_TABLE (NAME TEXT PRIMARY KEY, COLUMNS TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_SCHEMA (NAME TEXT PRIMARY KEY);"
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_OWNER (NAME TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_SCHEMA_GRANT (SCHEMA TEXT PRIMARY KEY, ROLE TEXT NOT NULL);");
}

bool Catalog::hasTables(sqlite3* db) {
    SqliteStatement stmt(
        db,
        "SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name IN "
        "('KIRVO_CATALOG_ROUTINE', 'KIRVO_CATALOG_USER', 'KIRVO_CATALOG_ROLE', 'KIRVO_CATALOG_SESSION_TABLE')");
    stmt.step();
    // True only when all four of these tables exist; the schema, owner and grant tables are not
    // required, since their readers and writers handle their absence.
    return stmt.int64At(0) == 4;
}

SchemaNames Catalog::schemas(sqlite3* db) {
    SchemaNames names;
    // A file made before schemas were declared has no schema table: its stored names still tell them.
    SqliteStatement stored(
        db,
        "SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view') AND instr(name, '.') > 0 "
        "UNION ALL SELECT NAME FROM KIRVO_CATALOG_ROUTINE");
    // Example: a table "HR.EMP" and a routine "PAY.CALC" give the schemas HR and PAY. A name with
    // no dot, or one starting with a dot, gives none.
    while (stored.step()) {
        const std::string name = stored.textAt(0);
        if (const std::size_t dot = name.find('.'); dot != std::string::npos && dot > 0)
            names.insert(core::UpperCaseAscii(name.substr(0, dot)));
    }
    if (!hasTable(db, "KIRVO_CATALOG_SCHEMA"))
        return names;
    SqliteStatement stmt(db, "SELECT NAME FROM KIRVO_CATALOG_SCHEMA");
    while (stmt.step())
        names.insert(stmt.textAt(0));
    return names;
}

SchemaGrants Catalog::schemaGrants(sqlite3* db) {
    SchemaGrants grants;
    // An empty result means no schema is gated: the authorizer's closedGate lets everything
    // through when grants are empty.
    if (!hasTable(db, "KIRVO_CATALOG_SCHEMA_GRANT"))
        return grants;
    SqliteStatement stmt(db, "SELECT SCHEMA, ROLE FROM KIRVO_CATALOG_SCHEMA_GRANT");
    while (stmt.step())
        grants.emplace(stmt.textAt(0), stmt.textAt(1));
    return grants;
}

std::string Catalog::owner(sqlite3* db) {
    if (!hasTable(db, "KIRVO_CATALOG_OWNER"))
        return {};
    SqliteStatement stmt(db, "SELECT NAME FROM KIRVO_CATALOG_OWNER");
    // Empty when no owner was declared. defineOwner keeps at most one row.
    return stmt.step() ? stmt.textAt(0) : std::string();
}

std::vector<RoutineDefinition> Catalog::routines(sqlite3* db) {
    std::vector<RoutineDefinition> list;
    SqliteStatement stmt(db, "SELECT NAME, KIND, PARAMS, BODY FROM KIRVO_CATALOG_ROUTINE ORDER BY NAME");
    while (stmt.step())
        list.push_back(routineAt(stmt));
    return list;
}

std::optional<RoutineDefinition> Catalog::routine(sqlite3* db, const std::string& name) {
    // The name is compared exactly as passed, while stored names are upper case; dropRoutine
    // upper-cases but this does not.
    SqliteStatement stmt(db, "SELECT NAME, KIND, PARAMS, BODY FROM KIRVO_CATALOG_ROUTINE WHERE NAME = ?1");
    stmt.bindText(1, name);
    if (!stmt.step())
        return std::nullopt;
    return routineAt(stmt);
}

std::vector<SessionTableDefinition> Catalog::sessionTables(sqlite3* db) {
    std::vector<SessionTableDefinition> list;
    SqliteStatement stmt(db, "SELECT NAME, COLUMNS FROM KIRVO_CATALOG_SESSION_TABLE ORDER BY NAME");
    while (stmt.step())
        list.push_back({stmt.textAt(0), stmt.textAt(1)});
    return list;
}

void Catalog::createSessionTable(sqlite3* db, const SessionTableDefinition& table) {
    // The catalog's text is checked again where it is used: only a name and a column list that pass
    // become SQL, rebuilt from what was parsed.
    std::string name;
    std::optional<ColumnList> columns;
    try {
        name = checkedName(table.name, "table");
        columns = ColumnList::parse(table.columns);
    } catch (const core::EDatabaseError& e) {
        throw core::EDatabaseError("The session table " + table.name + " of the catalog is not valid: " + e.message());
    }
    // IF NOT EXISTS keeps a TEMP table already made on this connection, even if its columns differ
    // from the catalog's.
    SqliteStatement(db, "CREATE TEMP TABLE IF NOT EXISTS \"" + name + "\" (" + columns->sql() + ")").step();
    createConversionTriggers(db, name, *columns);
}

Catalog::PasswordCheck Catalog::checkUser(sqlite3* db, const std::string& user, const std::string& password) {
    return checkPassword(db, "KIRVO_CATALOG_USER", user, password);
}

Catalog::PasswordCheck Catalog::checkRole(sqlite3* db, const std::string& role, const std::string& password) {
    return checkPassword(db, "KIRVO_CATALOG_ROLE", role, password);
}

void Catalog::defineRoutine(Session& session, const std::string& name, RoutineKind kind,
                            const std::vector<std::string>& parameters, const std::string& body) {
    const std::string routine = checkedName(name, "routine");
    std::vector<std::string> params;
    for (const std::string& p : parameters) {
        const std::string param = checkedName(p, "parameter");
        // A parameter is a single identifier, so a dot that checkedName allows is refused here.
        if (param.find('.') != std::string::npos)
            throw core::EDatabaseError("Invalid parameter name '" + p + "'");
        params.push_back(param);
    }
    if (core::Trim(body).empty())
        throw core::EDatabaseError("The routine " + routine + " has no body");
    // OR REPLACE lets a routine be redefined under the same name, with kind, parameters and body
    // all replaced.
    SqliteStatement stmt(
        session.raw(),
        "INSERT OR REPLACE INTO KIRVO_CATALOG_ROUTINE (NAME, KIND, PARAMS, BODY) VALUES (?1, ?2, ?3, ?4)");
    stmt.bindText(1, routine);
    stmt.bindText(2, kindText(kind));
    stmt.bindText(3, joined(params));
    stmt.bindText(4, body);
    stmt.step();
    // Reloaded after the write so the session's routines match the catalog at once.
    session.reloadRoutines();
}

void Catalog::dropRoutine(Session& session, const std::string& name) {
    // A name with no routine deletes nothing and raises no error.
    SqliteStatement stmt(session.raw(), "DELETE FROM KIRVO_CATALOG_ROUTINE WHERE NAME = ?1");
    stmt.bindText(1, core::UpperCaseAscii(name));
    stmt.step();
    session.reloadRoutines();
}

std::vector<RoutineDefinition> Catalog::routines(Session& session) { return routines(session.raw()); }

void Catalog::defineSessionTable(Session& session, const std::string& name, const std::string& columns) {
    const std::string tableName = checkedName(name, "table");
    if (core::Trim(columns).empty())
        throw core::EDatabaseError("The session table " + tableName + " has no columns");
    // The catalog stores the parsed list's own text, not the caller's spelling.
    const SessionTableDefinition table{tableName, ColumnList::parse(columns).text()};
    // Created on this session first, so a bad column list is refused before it is stored.
    sqlite3* db = session.raw();
    // The savepoint makes the TEMP table, its triggers and the catalog row one step: if any part
    // fails, all of them are undone.
    execSql(db, "SAVEPOINT KIRVO_SESSION_TABLE");
    try {
        createSessionTable(db, table);
        SqliteStatement stmt(db, "INSERT OR REPLACE INTO KIRVO_CATALOG_SESSION_TABLE (NAME, COLUMNS) VALUES (?1, ?2)");
        stmt.bindText(1, table.name);
        stmt.bindText(2, table.columns);
        stmt.step();
    } catch (...) {
        // Run with sqlite3_exec, ignoring its result, so a failing rollback cannot replace the
        // original exception that is rethrown.
        sqlite3_exec(db, "ROLLBACK TO KIRVO_SESSION_TABLE; RELEASE KIRVO_SESSION_TABLE", nullptr, nullptr, nullptr);
        throw;
    }
    execSql(db, "RELEASE KIRVO_SESSION_TABLE");
}

void Catalog::defineSchema(Session& session, const std::string& name) {
    const std::string schema = checkedName(name, "schema");
    if (schema.find('.') != std::string::npos)
        throw core::EDatabaseError("Invalid schema name '" + name + "'");
    // A file made before schemas were declared gets the table on its first declaration.
    execSql(session.raw(), "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_SCHEMA (NAME TEXT PRIMARY KEY)");
    // OR IGNORE makes declaring an existing schema again a silent no-op.
    SqliteStatement stmt(session.raw(), "INSERT OR IGNORE INTO KIRVO_CATALOG_SCHEMA (NAME) VALUES (?1)");
    stmt.bindText(1, schema);
    stmt.step();
    session.reloadRoutines();
}

void Catalog::grantSchema(Session& session, const std::string& schema, const std::string& role) {
    const std::string name = checkedName(schema, "schema");
    const std::string grantee = checkedName(role, "role");
    if (name.find('.') != std::string::npos || grantee.find('.') != std::string::npos)
        throw core::EDatabaseError("Invalid grant of schema '" + schema + "' to role '" + role + "'");
    // A file made before grants were kept gets the table on its first grant.
    execSql(session.raw(),
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_SCHEMA_GRANT (SCHEMA TEXT PRIMARY KEY, ROLE TEXT NOT NULL)");
    // SCHEMA is the primary key, so a schema has one role at a time and granting it again moves it
    // to the new role. Neither the schema nor the role is checked to exist.
    SqliteStatement stmt(session.raw(),
                         "INSERT OR REPLACE INTO KIRVO_CATALOG_SCHEMA_GRANT (SCHEMA, ROLE) VALUES (?1, ?2)");
    stmt.bindText(1, name);
    stmt.bindText(2, grantee);
    stmt.step();
}

void Catalog::defineOwner(Session& session, const std::string& name) {
    const std::string owner = checkedName(name, "user");
    if (owner.find('.') != std::string::npos)
        throw core::EDatabaseError("Invalid user name '" + name + "'");
    // A file made before owners were declared gets the table on its declaration.
    execSql(session.raw(),
            "CREATE TABLE IF NOT EXISTS KIRVO_CATALOG_OWNER (NAME TEXT NOT NULL);"
            "DELETE FROM KIRVO_CATALOG_OWNER;");
    SqliteStatement stmt(session.raw(), "INSERT INTO KIRVO_CATALOG_OWNER (NAME) VALUES (?1)");
    stmt.bindText(1, owner);
    stmt.step();
    // SessionState::create is run with the new owner right after the catalog row is written.
    SessionState::create(session.raw(), owner);
}

void Catalog::setUserPassword(Session& session, const std::string& user, const std::string& password) {
    // checkedName upper-cases the name, matching the upper-casing in checkPassword.
    storePassword(session.raw(), "KIRVO_CATALOG_USER", checkedName(user, "user"), password);
}

void Catalog::setRolePassword(Session& session, const std::string& role, const std::string& password) {
    storePassword(session.raw(), "KIRVO_CATALOG_ROLE", checkedName(role, "role"), password);
}

bool Catalog::checkUserPassword(Session& session, const std::string& user, const std::string& password) {
    // An unknown user and a wrong password both give false; only checkUser tells them apart.
    return checkUser(session.raw(), user, password) == PasswordCheck::Right;
}

std::vector<std::string> Catalog::users(Session& session) {
    std::vector<std::string> list;
    // Reads names only; salts and hashes never leave the catalog here.
    SqliteStatement stmt(session.raw(), "SELECT NAME FROM KIRVO_CATALOG_USER ORDER BY NAME");
    while (stmt.step())
        list.push_back(stmt.textAt(0));
    return list;
}

}  // namespace sql::engine
