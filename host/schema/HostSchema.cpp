#include "host/schema/HostSchema.h"

#include "host/schema/RoutineSource.h"
#include "host/schema/SchemaFiles.h"
#include "host/schema/StatementScript.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Session.h"
#include "platform/sql/engine/SqliteStatement.h"

#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <string_view>

namespace host {

namespace {

using sql::engine::Catalog;
using sql::engine::Session;

const char* const kRole = "KIRVO_USER";

// The host's schemas: declared to the database before their objects are created, so that SCHEMA.OBJECT
// names one of them.
const char* const kSchemas[] = {"KIRVO", "KIRVO_FIS", "KIRVO_VEN", "KIRVO_MAT", "KIRVO_PCP", "KIRVO_PEC"};

// Session-private tables are written as the host declares them,
//   CREATE GLOBAL TEMPORARY TABLE <name> (<columns>) ON COMMIT PRESERVE ROWS,
// and go to the catalog, which creates them for every connection.
bool defineSessionTable(Session& owner, const std::string& statement) {
    static const std::regex pattern(
        R"(^\s*CREATE\s+GLOBAL\s+TEMPORARY\s+TABLE\s+([A-Za-z0-9_.]+)\s*\(([\s\S]*)\)\s*ON\s+COMMIT\s+PRESERVE\s+ROWS\s*$)",
        std::regex::icase);
    std::smatch match;
    if (!std::regex_match(statement, match, pattern))
        return false;
    Catalog::defineSessionTable(owner, match[1].str(), core::Trim(match[2].str()));
    return true;
}

void runScript(Session& owner, std::string_view fileName, std::string_view script) {
    for (const std::string& statement : splitStatements(script)) {
        try {
            if (!defineSessionTable(owner, statement))
                owner.execute(statement);
        } catch (const core::Exception& e) {
            throw core::EDatabaseError("Host schema " + std::string(fileName) + ": " + e.message() +
                                       "\nin the statement:\n" + statement);
        }
    }
}

void defineRoutine(Session& owner, std::string_view fileName, std::string_view text) {
    const RoutineSource routine = RoutineSource::parse(fileName, text);
    try {
        Catalog::defineRoutine(owner, routine.name, routine.kind, routine.params, routine.body);
    } catch (const core::Exception& e) {
        throw core::EDatabaseError("Host schema " + std::string(fileName) + ": " + e.message());
    }
}

}  // namespace

std::unique_ptr<Session> HostSchema::create(const std::string& path, const std::string& rolePassword) {
    if (rolePassword.empty())
        throw core::EDatabaseError(std::string("The password of the role ") + kRole + " must not be empty");
    std::error_code error;
    if (std::filesystem::exists(path, error) || error) {
        throw core::EDatabaseError("The database file already exists: " + path);
    }
    std::unique_ptr<Session> owner = Session::openAsOwner(path, true, kOwner);
    try {
        install(*owner, rolePassword);
    } catch (...) {
        // A half-built database is worse than none.
        owner.reset();
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(path + suffix, error);
        throw;
    }
    return owner;
}

void HostSchema::install(Session& owner, const std::string& rolePassword) {
    if (rolePassword.empty())
        throw core::EDatabaseError(std::string("The password of the role ") + kRole + " must not be empty");
    // One transaction (a savepoint, so that a caller's transaction may hold it): all or nothing, and
    // one write to disk instead of one per statement.
    sql::engine::execSql(owner.raw(), "SAVEPOINT KIRVO_HOST_SCHEMA");
    try {
        Catalog::defineOwner(owner, kOwner);
        // A user's session reaches the host's objects only through the role, as on the host's database.
        for (const char* schema : kSchemas) {
            Catalog::defineSchema(owner, schema);
            Catalog::grantSchema(owner, schema, kRole);
        }
        for (const SchemaFile& file : schemaFiles()) {
            const std::string_view name = file.name;
            if (name.rfind("routines/", 0) == 0) {
                defineRoutine(owner, name, file.text);
            } else {
                runScript(owner, name, file.text);
            }
        }
        Catalog::setRolePassword(owner, kRole, rolePassword);
    } catch (...) {
        sqlite3_exec(owner.raw(), "ROLLBACK TO KIRVO_HOST_SCHEMA; RELEASE KIRVO_HOST_SCHEMA", nullptr, nullptr,
                     nullptr);
        owner.reloadRoutines();
        throw;
    }
    sql::engine::execSql(owner.raw(), "RELEASE KIRVO_HOST_SCHEMA");
}

}  // namespace host
