#include "platform/sql/engine/Connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/Authorizer.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Functions.h"
#include "platform/sql/engine/SessionState.h"
#include "platform/sql/engine/SqliteStatement.h"

namespace sql::engine {

namespace {

constexpr int busyTimeoutMs = 5000;

// The host database's rules on a fresh connection: LIKE tells letter case apart, and a double-quoted
// name is always a name (never a string literal), so an unknown one is an error.
void configure(sqlite3* db) {
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    execSql(db, "PRAGMA foreign_keys = OFF; PRAGMA case_sensitive_like = ON;");
    // Report summaries read whole stock tables and sort them for GROUP BY: map the file instead of
    // copying pages through read(). The page cache also caps each sorted run of the sorter: runs of
    // 2 MB stay in the processor's cache and are merged, where one run of tens of MB is slower to sort
    // and costs that much more memory; reads go through the map, so a small cache loses nothing.
    execSql(db, "PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -2048;");
    // What one statement may ask for: a text or blob of 32 MB (a value, a row), so RANDOMBLOB(1e9) or
    // PRINTF('%.*c', 1e9, 'x') stop at once instead of taking a gigabyte; a statement text of 4 MB; and
    // 10,000 bind markers (SQLite looks each named marker up among the ones before it).
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 32 * 1024 * 1024);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 4 * 1024 * 1024);
    sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 10000);
}

// A new database file is its owner's only (SQLite would create it as the umask allows, often readable
// by everyone); its journals take the file's permissions. An existing file is left as it is.
void createPrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw core::EDatabaseError("Cannot create the database '" + core::MessagePrefix(path) +
                                   "': " + std::strerror(errno));
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
        throw core::EDatabaseError("Cannot create the database '" + core::MessagePrefix(path) +
                                   "': it is a symbolic link");
}

}  // namespace

std::shared_ptr<Connection> Connection::open(const std::string& path, bool create) {
    if (create)
        createPrivateFile(path);
    std::shared_ptr<Connection> c(new Connection);
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &c->db_, flags, nullptr);
    c->owned_ = c->db_ != nullptr;
    if (rc != SQLITE_OK)
        throw core::EDatabaseError("Cannot open the database '" + core::MessagePrefix(path) +
                                   "': " + (c->db_ ? sqlite3_errmsg(c->db_) : "out of memory"));
    configure(c->db_);
    if (create)
        Catalog::createTables(c->db_);
    else if (!Catalog::hasTables(c->db_))
        throw core::EDatabaseError("The file '" + core::MessagePrefix(path) +
                                   "' is not a database of this server (it has no catalog)");
    c->ownHandle_ = KirvoHostHandle{KIRVO_HOST_HANDLE_MAGIC, KIRVO_HOST_HANDLE_VERSION, c->db_, 0, nullptr};
    c->handle_ = &c->ownHandle_;
    c->routines_ = std::make_unique<RoutineFunctions>(c->db_);
    return c;
}

std::shared_ptr<Connection> Connection::adopt(const KirvoHostHandle* handle) {
    if (!handle || handle->magic != KIRVO_HOST_HANDLE_MAGIC || handle->version != KIRVO_HOST_HANDLE_VERSION ||
        !handle->db || !SessionState::exists(handle->db))
        throw core::EDatabaseError("Invalid database handle");
    std::shared_ptr<Connection> c(new Connection);
    c->db_ = handle->db;
    c->handle_ = handle;
    // Functions registered on a connection live in the code of whoever registered them. When the
    // host's session already installed them, this copy registers nothing, so unloading this copy
    // (a plug-in) leaves no function behind that points into unloaded code. When the host installed
    // none, this copy registers its own and takes them away again in its destructor.
    if (!handle->functionsInstalled)
        c->routines_ = std::make_unique<RoutineFunctions>(c->db_);
    return c;
}

Connection::~Connection() {
    // Routine functions hold prepared statements: they go before the connection closes.
    routines_.reset();
    if (owned_) {
        sqlite3_close_v2(db_);
        return;
    }
    if (functionsInstalled_)
        Functions::remove(db_);
}

void Connection::installFunctions() {
    if (!routines_ || functionsInstalled_)
        return;
    Functions::install(db_);
    functionsInstalled_ = true;
    ownHandle_.functionsInstalled = owned_ ? 1u : 0u;
}

void Connection::restrictToUser() {
    if (!owned_)
        throw core::EDatabaseError("Only the connection's opener can restrict it");
    rules_.grants = Catalog::schemaGrants(db_);
    for (const SessionTableDefinition& table : Catalog::sessionTables(db_))
        rules_.sessionTables.insert(core::UpperCaseAscii(table.name));
    Authorizer::install(db_, &authorizerControl_, &rules_);
    ownHandle_.authorizer = &authorizerControl_;
}

void Connection::installRoutines(const std::vector<RoutineDefinition>& routines, const SchemaNames& schemas) {
    if (routines_)
        routines_->install(routines, schemas);
}

}  // namespace sql::engine
