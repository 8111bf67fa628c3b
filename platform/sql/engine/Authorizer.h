#pragma once

#include "platform/sql/engine/HostHandle.h"

struct sqlite3;

namespace sql::engine {

// The rules of a session that is not the database owner's, checked by SQLite while it prepares and runs
// each statement. Such a session reads and changes the host's tables and its own session-private tables;
// it never writes the catalog or the session's state, never reads a password's salt, hash or iteration
// count, creates, drops or alters no object (table, view, index, trigger, virtual table), attaches no
// file, does no VACUUM (nor VACUUM INTO), runs no PRAGMA but those that only describe a table and calls
// neither fts3_tokenizer nor load_extension.
// What the engine does on its own account (under EngineWork) is not checked.
class Authorizer {
public:
    // Puts the connection under the rules; the control outlives every use of the connection.
    static void install(sqlite3* db, KirvoAuthorizerControl* control);

    // Forgets the last refusal, before a statement runs.
    static void clearRefusal(KirvoAuthorizerControl* control);
    // After a statement failed: when the authorizer refused it, raises
    // EDatabaseError "ORA-01031: insufficient privileges: <what was refused>"; otherwise returns.
    static void throwIfRefused(const KirvoAuthorizerControl* control);
};

}  // namespace sql::engine
