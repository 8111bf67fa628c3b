#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/sql/engine/Cursor.h"
#include "platform/sql/engine/HostHandle.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sql::engine {

using Params = std::vector<std::pair<std::string, core::Variant>>;  // names without colon, any letter case

// One database session of the embedded server: a SQLite connection with the host dialect on top.
class Session {
public:
    // Opens the database file and checks the user's password against the catalog; a wrong user or
    // password raises EDatabaseError "ORA-01017: invalid username/password; logon denied".
    static std::unique_ptr<Session> open(const std::string& path, const std::string& user, const std::string& password);
    // Opens as the schema owner without a password check: for the database tool and the test fixtures only.
    // The session runs as the owner the file declares (Catalog::defineOwner); a file that declares none runs
    // as undeclaredOwner, which its maker hands in.
    static std::unique_ptr<Session> openAsOwner(const std::string& path, bool create = false,
                                                const std::string& undeclaredOwner = {});
    // Adopts a host's session. Never closes it. A handle that is not a live session handle raises EDatabaseError.
    static std::unique_ptr<Session> adopt(const KirvoHostHandle* handle);

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const KirvoHostHandle* handle() const;
    sqlite3* raw() const;

    // Runs one statement of the host dialect (query, DML, DDL, BEGIN ... END; block, SET ROLE).
    // Returns the rows of a query; for anything else a cursor with no columns.
    std::unique_ptr<Cursor> execute(std::string_view sql, const Params& params = {});
    int64_t rowsAffected() const;  // of the last DML run by execute

    std::string user() const;          // the session's database user
    void setClockOffset(double days);  // tests: SYSDATE = now + offset
    double sysdate() const;            // the session's SYSDATE

    // Re-reads the routines and the schemas of the catalog and registers the routines (after the catalog changed).
    void reloadRoutines();

    // The work each statement may do, in steps of the progress handler (StatementBudget.h); 0 for no limit.
    // A user's session starts with StatementBudget::defaultSteps, the owner's without a limit.
    void setStatementBudget(int64_t steps);

private:
    struct Impl;
    std::unique_ptr<Cursor> executeRequest(std::string_view sql, const Params& params);
    explicit Session(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sql::engine
