#pragma once

#include <memory>
#include <string>

namespace sql::engine {
class Session;
}

namespace host {

// The host database's objects: the schemas' tables, the stock tables, the session-private tables,
// the stored routines and the role KIRVO_USER, which a user's session needs to reach any of the host's
// schemas (its session-private tables, DUAL and the catalog's names it reaches without). The DDL lives in
// host/schema/*.sql and the routines in host/schema/routines/*.sql, compiled into the program.
class HostSchema {
public:
    // The user the schema owner's sessions run as, declared to every database the host creates; a file made
    // before it was declared is opened as it too.
    static constexpr const char* kOwner = "KIRVO";

    // Creates a new database file with the empty schema and returns the schema owner's session on it.
    // The role's password is a deployment setting and must not be empty. An existing file is never
    // touched: it raises core::EDatabaseError naming the path.
    static std::unique_ptr<sql::engine::Session> create(const std::string& path, const std::string& rolePassword);

    // Creates the objects in the empty database of an owner session.
    static void install(sql::engine::Session& owner, const std::string& rolePassword);
};

}  // namespace host
