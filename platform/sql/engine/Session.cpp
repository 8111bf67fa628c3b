#include "platform/sql/engine/Session.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/engine/Authorizer.h"
#include "platform/sql/engine/Catalog.h"
#include "platform/sql/engine/Connection.h"
#include "platform/sql/engine/EngineWork.h"
#include "platform/sql/engine/RecursionGuard.h"
#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/SchemaChange.h"
#include "platform/sql/engine/SessionState.h"
#include "platform/sql/engine/SqliteStatement.h"
#include "platform/sql/engine/StatementBudget.h"
#include "platform/sql/engine/StatementCache.h"
#include "platform/sql/engine/StatementCursor.h"
#include "platform/sql/engine/VariantBinding.h"

namespace sql::engine {

namespace {

constexpr size_t rewriteCacheLimit = 1000;

using Binds = std::map<std::string, core::Variant, std::less<>>;  // upper-case marker names

bool isTransactionEnd(const std::string& sql) {
    const std::string s = core::UpperCaseAscii(core::Trim(sql));
    return s == "COMMIT" || s == "COMMIT WORK" || s == "ROLLBACK" || s == "ROLLBACK WORK";
}

// A procedure's body: statements separated by lines holding only "/".
std::vector<std::string> splitBody(const std::string& body) {
    std::vector<std::string> statements;
    std::string current;
    for (const std::string& line : core::SplitLines(body)) {
        if (core::Trim(line) == "/") {
            if (!core::Trim(current).empty())
                statements.push_back(current);
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    if (!core::Trim(current).empty())
        statements.push_back(current);
    return statements;
}

}  // namespace

struct Session::Impl {
    std::shared_ptr<Connection> connection;
    std::shared_ptr<StatementCache> statements;
    // SQLite checks rights when it prepares: what a routine's body prepared with the owner's rights is
    // kept apart, so a user's statement of the same text never runs one.
    std::shared_ptr<StatementCache> ownerRightsStatements;
    SessionState state;
    std::map<std::string, RoutineDefinition> routines;
    SchemaNames schemas;
    std::unordered_map<std::string, std::optional<TableColumns>> tableColumns;
    std::optional<bool> collationDeclared;  // read once after each change of the schema
    // What this session last saw of the file (followOtherConnections).
    SqliteStatement schemaVersionReader;
    std::optional<unsigned> seenDataVersion;
    int64_t seenSchemaVersion = -1;
    Rewriter rewriter;
    std::unordered_map<std::string, std::shared_ptr<const Rewritten>> rewriteCache;
    std::map<std::string, std::shared_ptr<const std::vector<std::string>>> procedureBodies;
    int64_t rowsAffected = 0;
    int64_t statementBudget = 0;             // steps; 0 for no limit
    StatementBudget* blockBudget = nullptr;  // while a block runs: the one its statements and calls share

    explicit Impl(std::shared_ptr<Connection> c)
        : connection(std::move(c)), statements(std::make_shared<StatementCache>(connection->db())),
          ownerRightsStatements(std::make_shared<StatementCache>(connection->db())), state(connection->db()),
          rewriter([this](const std::string& name) { return schemas.count(name) > 0; },
                   [this](const std::string& name) { return routines.count(name) > 0; },
                   [this](const std::string& table) { return columnsOf(table); },
                   [this] { return !declaresCollation(); }) {
        if (connection->authorizer())  // a user's session
            statementBudget = StatementBudget::defaultSteps;
    }

    // The declared columns of a table or view of the file or of the session.
    const TableColumns* columnsOf(const std::string& table) {
        auto it = tableColumns.find(table);
        if (it == tableColumns.end()) {
            SqliteStatement info(db(), "SELECT name, type FROM pragma_table_info(?1)");
            info.bindText(1, table);
            std::optional<TableColumns> columns;
            while (info.step()) {
                if (!columns)
                    columns.emplace();
                columns->emplace_back(core::UpperCaseAscii(info.textAt(0)), info.textAt(1));
            }
            it = tableColumns.emplace(table, std::move(columns)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

    // Whether a table or view of the file or of the session names a collation (a word that merely looks
    // like one counts too).
    bool declaresCollation() {
        if (!collationDeclared) {
            SqliteStatement query(db(),
                                  "SELECT EXISTS (SELECT 1 FROM sqlite_schema WHERE sql LIKE '%COLLATE%') OR "
                                  "EXISTS (SELECT 1 FROM sqlite_temp_schema WHERE sql LIKE '%COLLATE%')");
            collationDeclared = query.step() && query.int64At(0) != 0;
        }
        return *collationDeclared;
    }

    // After a change of the schema the translations and column types read before may be stale.
    void schemaChanged() {
        collationDeclared.reset();
        tableColumns.clear();
        rewriteCache.clear();
        procedureBodies.clear();
    }

    sqlite3* db() const { return connection->db(); }

    // Another connection to the file may have changed the schema or the stored routines since this
    // session last looked: what the session read from them is read again. The file's data version moves
    // with every change of the file (another connection's commit or this one's); only then are the schema
    // version and the catalog compared with what the session holds.
    void followOtherConnections() {
        const EngineWork work(connection->authorizer());
        if (!schemaVersionReader)
            schemaVersionReader = SqliteStatement(db(), "PRAGMA schema_version", true);
        // The read starts a transaction when none is open, which brings the data version up to date.
        schemaVersionReader.step();
        const int64_t schemaVersion = schemaVersionReader.int64At(0);
        schemaVersionReader.reset();
        unsigned dataVersion = 0;
        sqlite3_file_control(db(), "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion);
        if (dataVersion == seenDataVersion)
            return;
        if (schemaVersion != seenSchemaVersion) {
            schemaChanged();
            seenSchemaVersion = schemaVersion;
        }
        if (routinesChanged()) {
            // No function can be registered again while a statement of the connection runs (an open
            // cursor): the next request looks again.
            if (statementRunning())
                return;
            loadRoutines();
        }
        seenDataVersion = dataVersion;
    }

    bool routinesChanged() {
        const std::vector<RoutineDefinition> list = Catalog::routines(db());
        if (list.size() != routines.size())
            return true;
        for (const RoutineDefinition& r : list)
            if (const auto it = routines.find(r.name); it == routines.end() || !(it->second == r))
                return true;
        return Catalog::schemas(db()) != schemas;
    }

    bool statementRunning() const {
        for (sqlite3_stmt* s = sqlite3_next_stmt(db(), nullptr); s; s = sqlite3_next_stmt(db(), s))
            if (sqlite3_stmt_busy(s))
                return true;
        return false;
    }

    // What every session gets on its connection: the private tables and the functions.
    void start() {
        const EngineWork work(connection->authorizer());
        for (const SessionTableDefinition& table : Catalog::sessionTables(db()))
            Catalog::createSessionTable(db(), table);
        connection->installFunctions();
        loadRoutines();
        followOtherConnections();
    }

    void loadRoutines() {
        const EngineWork work(connection->authorizer());
        const std::vector<RoutineDefinition> list = Catalog::routines(db());
        schemas = Catalog::schemas(db());
        routines.clear();
        for (const RoutineDefinition& r : list)
            routines.emplace(r.name, r);
        rewriteCache.clear();
        procedureBodies.clear();
        connection->installRoutines(list, schemas);
    }

    // Translations are kept per text and per the types of the bound values, which the type pass reads.
    std::shared_ptr<const Rewritten> rewrite(std::string_view sql, const Binds& binds) {
        std::string key(sql);
        BindTypes types;
        key += '\0';
        for (const auto& [name, value] : binds) {
            const SqlType type = typeOfValue(value);
            types.emplace(name, type);
            key += name;
            key += static_cast<char>('0' + static_cast<int>(type));
        }
        if (const auto it = rewriteCache.find(key); it != rewriteCache.end())
            return it->second;
        auto rewritten = std::make_shared<const Rewritten>(rewriter.rewrite(sql, types));
        if (rewritten->kind == Rewritten::Kind::SetRole)
            return rewritten;  // holds a password: not kept
        if (rewriteCache.size() >= rewriteCacheLimit)
            rewriteCache.clear();
        rewriteCache.emplace(key, rewritten);
        return rewritten;
    }

    static SqlType typeOfValue(const core::Variant& value) {
        if (value.isNullOrEmpty())
            return SqlType::Unknown;
        if (value.isDate())
            return SqlType::Date;
        if (value.isNumeric())
            return SqlType::Number;
        return value.isText() ? SqlType::Text : SqlType::Unknown;
    }

    // Prepares (or takes from the cache), binds and runs a statement up to its first row.
    std::unique_ptr<Cursor> runStatement(const RewrittenStatement& statement, const Binds& binds) {
        if (isTransactionEnd(statement.sql) && sqlite3_get_autocommit(db()))
            return std::make_unique<EmptyCursor>();  // nothing open: the database commits each statement itself
        KirvoAuthorizerControl* rights = connection->authorizer();
        if (rights && rights->engineWork == 0)
            checkJoinedColumns(statement, rights);
        const std::shared_ptr<StatementCache>& cache =
            rights && rights->engineWork > 0 ? ownerRightsStatements : statements;
        SqliteStatement stmt = cache->take(statement.sql);
        StatementBudget own(statementBudget);
        StatementBudget& budget = blockBudget ? *blockBudget : own;
        try {
            bind(stmt, statement, binds);
            const int64_t changesBefore = sqlite3_total_changes64(db());
            bool hasRow = budget.step(stmt);
            if (sqlite3_column_count(stmt.get()) > 0)
                return std::make_unique<StatementCursor>(connection, cache, std::move(stmt), budget, statement, hasRow);
            while (hasRow)
                hasRow = budget.step(stmt);
            rowsAffected = sqlite3_total_changes64(db()) == changesBefore ? 0 : sqlite3_changes64(db());
        } catch (...) {
            cache->giveBack(statement.sql, std::move(stmt));
            throw;
        }
        cache->giveBack(statement.sql, std::move(stmt));
        if (changesSchema(statement.sql))
            schemaChanged();
        return std::make_unique<EmptyCursor>();
    }

    // The columns a join compares through USING or NATURAL are read as any other column is; SQLite does
    // not report them, so they are asked about here.
    void checkJoinedColumns(const RewrittenStatement& statement, KirvoAuthorizerControl* rights) {
        for (const JoinedColumn& read : statement.joinedColumns)
            Authorizer::checkRead(rights, read.database, read.table, read.column);
    }

    // By position: the rewriter noted which marker each parameter index stands for.
    void bind(SqliteStatement& stmt, const RewrittenStatement& statement, const Binds& binds) {
        for (size_t i = 0; i < statement.slots.size(); ++i) {
            const std::string& marker = statement.slots[i];
            const int index = static_cast<int>(i) + 1;
            if (marker.empty() || marker[0] != ':') {
                state.bindHidden(stmt, index, marker);
            } else if (const auto it = binds.find(std::string_view(marker).substr(1)); it != binds.end()) {
                bindVariant(stmt.get(), index, it->second);
            }
        }
    }

    void run(const Rewritten& rewritten, const Binds& binds) {
        switch (rewritten.kind) {
        case Rewritten::Kind::Statement:
            runStatement(rewritten.statement, binds);
            return;
        case Rewritten::Kind::Block:
            runBlock(rewritten.steps, binds);
            return;
        case Rewritten::Kind::SetRole:
            setRole(rewritten.role, rewritten.password);
            return;
        }
    }

    // A block runs as a whole or not at all. It is one request, so its statements and those of the
    // procedures it calls (their blocks among them) take their work from one budget.
    void runBlock(const std::vector<Rewritten::Step>& steps, const Binds& binds) {
        const RecursionGuard depth;
        StatementBudget budget(statementBudget);
        StatementBudget* const outer = blockBudget;
        if (!outer)
            blockBudget = &budget;
        execSql(db(), "SAVEPOINT KIRVO_BLOCK");
        try {
            for (const Rewritten::Step& step : steps) {
                if (step.isCall)
                    call(step, binds);
                else
                    runStatement(step.statement, binds);
            }
        } catch (...) {
            blockBudget = outer;
            sqlite3_exec(db(), "ROLLBACK TO KIRVO_BLOCK; RELEASE KIRVO_BLOCK", nullptr, nullptr, nullptr);
            throw;
        }
        blockBudget = outer;
        execSql(db(), "RELEASE KIRVO_BLOCK");
    }

    void call(const Rewritten::Step& step, const Binds& binds) {
        const auto it = routines.find(step.routine);
        if (it == routines.end())
            throw core::EDatabaseError("PLS-00201: identifier '" + step.routine + "' must be declared");
        const RoutineDefinition& routine = it->second;
        if (routine.kind != RoutineKind::Procedure)
            throw core::EDatabaseError("PLS-00221: '" + step.routine + "' is not a procedure or is undefined");
        if (step.args.size() != routine.parameters.size())
            throw core::EDatabaseError("PLS-00306: wrong number or types of arguments in call to '" + step.routine +
                                       "'");
        Authorizer::checkCall(connection->authorizer(), routine.name);
        Binds arguments;
        for (size_t i = 0; i < step.args.size(); ++i) {
            auto cursor = runStatement(step.args[i], binds);
            arguments[routine.parameters[i]] =
                (cursor->columnCount() > 0 && cursor->next()) ? cursor->value(0) : core::Variant::null();
        }
        const auto body = procedureBody(routine);
        const EngineWork definerRights(connection->authorizer());
        for (const std::string& statement : *body)
            run(*rewrite(statement, arguments), arguments);
    }

    std::shared_ptr<const std::vector<std::string>> procedureBody(const RoutineDefinition& routine) {
        if (const auto it = procedureBodies.find(routine.name); it != procedureBodies.end())
            return it->second;
        auto statements = std::make_shared<const std::vector<std::string>>(splitBody(routine.body));
        procedureBodies.emplace(routine.name, statements);
        return statements;
    }

    void setRole(const std::string& role, const std::string& password) {
        const EngineWork work(connection->authorizer());
        switch (Catalog::checkRole(db(), role, password)) {
        case Catalog::PasswordCheck::UnknownName:
            throw core::EDatabaseError("ORA-01919: role '" + role + "' does not exist");
        case Catalog::PasswordCheck::WrongPassword:
            throw core::EDatabaseError("ORA-01979: missing or invalid password for role '" + role + "'");
        case Catalog::PasswordCheck::Right:
            state.setText("ROLE", role);
            Authorizer::enableRole(db(), connection->authorizer(), role);
            return;
        }
    }
};

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Session::~Session() = default;

std::unique_ptr<Session> Session::open(const std::string& path, const std::string& user, const std::string& password) {
    auto connection = Connection::open(path, false);
    const std::string name = core::UpperCaseAscii(core::Trim(user));
    if (name.empty() || Catalog::checkUser(connection->db(), name, password) != Catalog::PasswordCheck::Right)
        throw core::EDatabaseError("ORA-01017: invalid username/password; logon denied");
    SessionState::create(connection->db(), name);
    connection->restrictToUser();
    auto impl = std::make_unique<Impl>(std::move(connection));
    impl->start();
    return std::unique_ptr<Session>(new Session(std::move(impl)));
}

std::unique_ptr<Session> Session::openAsOwner(const std::string& path, bool create,
                                              const std::string& undeclaredOwner) {
    auto connection = Connection::open(path, create);
    const std::string declared = Catalog::owner(connection->db());
    SessionState::create(connection->db(), declared.empty() ? undeclaredOwner : declared);
    auto impl = std::make_unique<Impl>(std::move(connection));
    impl->start();
    return std::unique_ptr<Session>(new Session(std::move(impl)));
}

std::unique_ptr<Session> Session::adopt(const KirvoHostHandle* handle) {
    auto impl = std::make_unique<Impl>(Connection::adopt(handle));
    impl->start();
    return std::unique_ptr<Session>(new Session(std::move(impl)));
}

const KirvoHostHandle* Session::handle() const { return impl_->connection->handle(); }

sqlite3* Session::raw() const { return impl_->db(); }

std::unique_ptr<Cursor> Session::execute(std::string_view sql, const Params& params) {
    // SQLite says no more than "not authorized": the error names what the authorizer refused.
    KirvoAuthorizerControl* authorizer = impl_->connection->authorizer();
    Authorizer::clearRefusal(authorizer);
    try {
        return executeRequest(sql, params);
    } catch (const core::EDatabaseError&) {
        Authorizer::throwIfRefused(authorizer);
        // SQLite's own text would be "attempt to write a readonly database".
        if (sqlite3_extended_errcode(impl_->db()) == SQLITE_READONLY_DBMOVED)
            throw core::EDatabaseError(std::string("The database file ") + sqlite3_db_filename(impl_->db(), "main") +
                                       " was deleted or moved while it was open");
        throw;
    }
}

std::unique_ptr<Cursor> Session::executeRequest(std::string_view sql, const Params& params) {
    impl_->followOtherConnections();
    Binds binds;
    for (const auto& [name, value] : params)
        binds.emplace(core::UpperCaseAscii(name), value);  // the first of equal names wins
    const auto rewritten = impl_->rewrite(sql, binds);
    switch (rewritten->kind) {
    case Rewritten::Kind::Statement:
        return impl_->runStatement(rewritten->statement, binds);
    case Rewritten::Kind::Block: {
        const int64_t changesBefore = sqlite3_total_changes64(impl_->db());
        impl_->runBlock(rewritten->steps, binds);
        impl_->rowsAffected = sqlite3_total_changes64(impl_->db()) - changesBefore;
        break;
    }
    case Rewritten::Kind::SetRole:
        impl_->setRole(rewritten->role, rewritten->password);
        break;
    }
    return std::make_unique<EmptyCursor>();
}

int64_t Session::rowsAffected() const { return impl_->rowsAffected; }

std::string Session::user() const { return impl_->state.user(); }

void Session::setClockOffset(double days) {
    const EngineWork work(impl_->connection->authorizer());
    impl_->state.setNumber("CLOCK_OFFSET", days);
}

double Session::sysdate() const { return impl_->state.sysdate(); }

void Session::reloadRoutines() { impl_->loadRoutines(); }

void Session::setStatementBudget(int64_t steps) { impl_->statementBudget = steps; }

}  // namespace sql::engine
