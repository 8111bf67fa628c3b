#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace sql::engine {

class Session;

enum class RoutineKind { Function, Procedure };

// A stored routine. A function's body is one SELECT in the host dialect; a procedure's body is a list
// of statements in the host dialect separated by lines holding only "/". Both use :PARAMETER binds.
// Upper-case schema names, looked up by view as well.
using SchemaNames = std::set<std::string, std::less<>>;
// The role that opens each schema granted to one: upper-case schema name to upper-case role name.
using SchemaGrants = std::map<std::string, std::string, std::less<>>;

struct RoutineDefinition {
    std::string name;  // upper-case qualified name, e.g. "SCHEMA.PACKAGE.ROUTINE"
    RoutineKind kind = RoutineKind::Function;
    std::vector<std::string> parameters;  // upper case, in call order
    std::string body;

    bool operator==(const RoutineDefinition&) const = default;
};

// A table private to each session: created as a TEMP table on every connection. A text stored in one
// of its number or date columns is converted with the session's decimal character and date format.
struct SessionTableDefinition {
    std::string name;     // e.g. "SCHEMA.TABLE"
    std::string columns;  // column definitions, e.g. "CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000)"
};

// The database's own catalog: stored routines, users and role passwords (salted, iterated hashes)
// and the session-private tables. Names are kept in upper case. Errors raise core::EDatabaseError.
class Catalog {
public:
    // For the schema builder and the database tool, on a session of the schema owner.
    // Defining a routine or a session table takes effect at once on that session.
    static void defineRoutine(Session& session, const std::string& name, RoutineKind kind,
                              const std::vector<std::string>& parameters, const std::string& body);
    static void dropRoutine(Session& session, const std::string& name);
    static std::vector<RoutineDefinition> routines(Session& session);  // ordered by name
    static void defineSessionTable(Session& session, const std::string& name, const std::string& columns);
    // A schema: SCHEMA.OBJECT then names a stored object. Declared before the schema's objects are created.
    static void defineSchema(Session& session, const std::string& name);
    // A user's session reaches the schema's objects (tables, views, routines) only while the role is enabled;
    // a schema granted to no role is open to every user. Sessions that log on afterwards see the grant.
    static void grantSchema(Session& session, const std::string& schema, const std::string& role);
    // The user the schema owner's sessions run as (what USER reads there); the defining session runs as it at once.
    static void defineOwner(Session& session, const std::string& name);
    static void setUserPassword(Session& session, const std::string& user, const std::string& password);
    static void setRolePassword(Session& session, const std::string& role, const std::string& password);
    static bool checkUserPassword(Session& session, const std::string& user, const std::string& password);
    static std::vector<std::string> users(Session& session);  // ordered by name

    // The engine's side, on a raw connection.
    enum class PasswordCheck { UnknownName, WrongPassword, Right };
    static void createTables(sqlite3* db);
    static bool hasTables(sqlite3* db);
    static std::vector<RoutineDefinition> routines(sqlite3* db);
    static std::optional<RoutineDefinition> routine(sqlite3* db, const std::string& name);  // nullopt when none
    // The declared schemas, and for a file made before schemas were declared, those its stored tables,
    // views and routines are named in: the part of their names before the first dot.
    static SchemaNames schemas(sqlite3* db);
    // The schemas granted to a role; none for a file made before grants were kept.
    static SchemaGrants schemaGrants(sqlite3* db);
    // The declared owner; empty for a file that declares none.
    static std::string owner(sqlite3* db);
    static std::vector<SessionTableDefinition> sessionTables(sqlite3* db);
    static void createSessionTable(sqlite3* db, const SessionTableDefinition& table);
    static PasswordCheck checkUser(sqlite3* db, const std::string& user, const std::string& password);
    static PasswordCheck checkRole(sqlite3* db, const std::string& role, const std::string& password);
};

}  // namespace sql::engine
