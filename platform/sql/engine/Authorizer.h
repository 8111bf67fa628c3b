#pragma once

#include <set>
#include <string>

#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/HostHandle.h"

struct sqlite3;

namespace sql::engine {

// What the authorizer of a session reads from the catalog at log-on: the role that opens each granted
// schema, and the session-private tables, the TEMP tables a name without database finds first.
struct AuthorizerRules {
    SchemaGrants grants;
    std::set<std::string, std::less<>> sessionTables;  // upper case
};

// The rules of a session that is not the database owner's, checked by SQLite while it prepares and runs
// each statement. Such a session reads and changes its own session-private tables, and the objects (tables,
// views, routines) of a schema granted to a role only while that role is enabled (of a schema granted to
// none, always); it never writes DUAL, the catalog or the session's state, never reads a password's salt,
// hash or iteration count, creates, drops or alters no object (table, view, index, trigger, virtual table),
// attaches no file, does no VACUUM (nor VACUUM INTO), runs no PRAGMA but those that only describe a table
// and calls neither fts3_tokenizer nor load_extension.
// What the engine does on its own account (under EngineWork) is not checked.
class Authorizer {
public:
    // Puts the connection under the rules; the control and the rules outlive every use of the connection.
    static void install(sqlite3* db, KirvoAuthorizerControl* control, const AuthorizerRules* rules);
    // After SET ROLE checked the role's password: the schemas granted to the role open, those granted to
    // another close, and SQLite prepares every statement anew under these rights before it runs it again.
    static void enableRole(sqlite3* db, KirvoAuthorizerControl* control, const std::string& role);

    // What SQLite does not ask the authorizer itself, asked as it would be; a refusal raises ORA-01031 as
    // for a statement's own. A read of a column of a stored table or view (of the "main" or "temp" database,
    // or "" when the statement does not say): the columns a join compares through USING or NATURAL.
    static void checkRead(KirvoAuthorizerControl* control, const std::string& database, const std::string& table,
                          const std::string& column);
    // A call of a stored procedure (qualified name).
    static void checkCall(KirvoAuthorizerControl* control, const std::string& procedure);

    // Forgets the last refusal, before a statement runs.
    static void clearRefusal(KirvoAuthorizerControl* control);
    // After a statement failed: when the authorizer refused it, raises
    // EDatabaseError "ORA-01031: insufficient privileges: <what was refused>"; otherwise returns.
    static void throwIfRefused(const KirvoAuthorizerControl* control);
};

}  // namespace sql::engine
