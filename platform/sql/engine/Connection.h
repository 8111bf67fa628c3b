#pragma once

#include <memory>
#include <string>

#include "platform/sql/engine/Authorizer.h"
#include "platform/sql/engine/HostHandle.h"
#include "platform/sql/engine/RoutineFunctions.h"

struct sqlite3;

namespace sql::engine {

// The SQLite connection under a session, with the registrations this copy of the engine made on it.
// An opened connection is owned (closed at the end); an adopted one is only borrowed.
// Cursors share it, so the connection outlives every statement prepared on it.
class Connection {
public:
    // Opens the file; `create` creates a missing file and the catalog tables.
    static std::shared_ptr<Connection> open(const std::string& path, bool create);
    // A host's session: raises "Invalid database handle" unless it is one.
    static std::shared_ptr<Connection> adopt(const KirvoHostHandle* handle);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    const KirvoHostHandle* handle() const { return handle_; }
    // True when this copy of the engine registers the built-ins and routines on the connection.
    bool installsFunctions() const { return routines_ != nullptr; }
    void installFunctions();
    void installRoutines(const std::vector<RoutineDefinition>& routines, const SchemaNames& schemas);

    // After a user's log-on: from then on the connection runs under the authorizer (Authorizer.h), with the
    // schema grants and session tables the catalog holds now.
    void restrictToUser();
    // The authorizer's control of the connection, also of an adopted one; null when nothing is refused.
    KirvoAuthorizerControl* authorizer() const { return handle_->authorizer; }

private:
    Connection() = default;
    sqlite3* db_ = nullptr;
    bool owned_ = false;
    bool functionsInstalled_ = false;
    KirvoHostHandle ownHandle_{};
    KirvoAuthorizerControl authorizerControl_{};
    AuthorizerRules rules_;
    const KirvoHostHandle* handle_ = nullptr;
    std::unique_ptr<RoutineFunctions> routines_;
};

}  // namespace sql::engine
