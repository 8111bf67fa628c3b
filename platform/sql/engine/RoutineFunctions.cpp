#include "platform/sql/engine/RoutineFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/PureStatement.h"
#include "platform/sql/engine/RecursionGuard.h"
#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/SessionState.h"
#include "platform/sql/engine/SqliteStatement.h"

namespace sql::engine {

namespace {

using RoutineNames = std::set<std::string>;

// Where each bind marker of a routine's statement takes its value from.
enum Source : int { FromNull = -1, FromHidden = -2 };  // >= 0: that argument

// The arguments of one call as a key: each value's type and bytes, so 1 and 1.0 and '1' stay apart.
std::string argumentKey(int argc, sqlite3_value** argv) {
    std::string key;
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        key.push_back(static_cast<char>(type));
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_value_int64(argv[i]);
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
        } else if (type == SQLITE_FLOAT) {
            const double v = sqlite3_value_double(argv[i]);
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
        } else if (type != SQLITE_NULL) {
            const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(argv[i]))
                                                    : sqlite3_value_blob(argv[i]);
            const int size = sqlite3_value_bytes(argv[i]);
            key.append(reinterpret_cast<const char*>(&size), sizeof size);
            if (size > 0)
                key.append(static_cast<const char*>(bytes), static_cast<size_t>(size));
        }
    }
    return key;
}

// What a kept result was computed against: the file's data (DUAL) as this connection sees it, which
// moves with every change another connection commits and with this connection's own commits, and the
// rows this connection changed, which moves with its writes inside a transaction and with the session's
// settings (a TEMP table). Both stand still while one statement runs.
struct DataStamp {
    unsigned dataVersion = 0;
    sqlite3_int64 changes = -1;
    bool operator==(const DataStamp&) const = default;

    static DataStamp of(sqlite3* db) {
        DataStamp stamp;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &stamp.dataVersion);
        stamp.changes = sqlite3_total_changes64(db);
        return stamp;
    }
};

// Results kept per arguments; a null value stands for a call that returned no row.
class ResultMemo {
public:
    static constexpr size_t kLimit = 4096;  // distinct argument lists kept; then it starts again

    // Forgets what was kept when the data it was computed against changed.
    void follow(const DataStamp& now) {
        if (now == stamp_)
            return;
        kept_.clear();
        stamp_ = now;
    }

    bool answer(const std::string& key, sqlite3_context* ctx) const {
        const auto it = kept_.find(key);
        if (it == kept_.end())
            return false;
        if (it->second)
            sqlite3_result_value(ctx, it->second.get());
        else
            sqlite3_result_null(ctx);
        return true;
    }
    void keep(const std::string& key, const sqlite3_value* result) {
        if (kept_.size() >= kLimit)
            kept_.clear();
        Value copy(result ? sqlite3_value_dup(result) : nullptr, &sqlite3_value_free);
        if (result && !copy)
            return;  // out of memory: the result is only not kept
        kept_.emplace(key, std::move(copy));
    }

private:
    using Value = std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)>;
    std::unordered_map<std::string, Value> kept_;
    DataStamp stamp_;
};

// One registered routine; SQLite owns it (deleted through its destroy callback).
class RoutineFunction {
public:
    RoutineFunction(sqlite3* db, RoutineDefinition definition, std::shared_ptr<const RoutineNames> names,
                    std::shared_ptr<const SchemaNames> schemas)
        : db_(db), definition_(std::move(definition)), names_(std::move(names)), schemas_(std::move(schemas)),
          state_(db) {}

    static void invoke(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        auto* self = static_cast<RoutineFunction*>(sqlite3_user_data(ctx));
        try {
            self->call(ctx, argc, argv);
        } catch (const std::exception& e) {
            sqlite3_result_error(ctx, e.what(), -1);
        }
    }

    static void destroy(void* p) { delete static_cast<RoutineFunction*>(p); }

private:
    void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        const RecursionGuard depth;
        const DataStamp stamp = DataStamp::of(db_);
        followCatalog(stamp.dataVersion);
        if (!current_)  // as a session that never registered it says
            throw core::EDatabaseError("no such function: " + Rewriter::functionName(definition_.name));
        prepareOnce();
        // A query calls a routine once per row, mostly with few distinct arguments: a routine whose result
        // depends on its arguments alone answers a repeated call from what it kept.
        std::string key;
        if (pure_) {
            memo_.follow(stamp);
            key = argumentKey(argc, argv);
            if (memo_.answer(key, ctx))
                return;
        }
        // A routine that calls itself again (directly or through another) finds its statement busy: the
        // inner call runs on the statement of its own level. Each level's statement is kept for the next
        // call, because SQLite's progress handler counts a statement's instructions across its runs: so
        // the many short calls of a recursion are charged to the budget of the statement that made them,
        // where a new statement per call would end each run before its first step was counted.
        if (levels_ == statements_.size())
            statements_.emplace_back(db_, rewritten_->sql, true);
        SqliteStatement& statement = statements_[levels_];
        ++levels_;
        try {
            run(statement, ctx, argc, argv, pure_ ? &key : nullptr);
        } catch (...) {
            --levels_;
            throw;
        }
        --levels_;
    }

    // Once the file changed, the routine may have been redefined by another connection, or by a session
    // of another copy of the engine on this connection (a plug-in's on the host's session), which cannot
    // register again what this copy registered. A new body with as many parameters takes effect at once;
    // a routine dropped, or now taking other arguments, is refused. A level running keeps its body.
    void followCatalog(unsigned dataVersion) {
        if (levels_ > 0 || dataVersion == catalogVersion_)
            return;
        std::optional<RoutineDefinition> now = Catalog::routine(db_, definition_.name);
        catalogVersion_ = dataVersion;
        current_ = now && now->kind == RoutineKind::Function && now->parameters.size() == definition_.parameters.size();
        if (!current_ || *now == definition_)
            return;
        definition_ = std::move(*now);
        rewritten_.reset();
        statements_.clear();
        memo_ = ResultMemo();
    }

    void prepareOnce() {
        if (rewritten_)
            return;
        const auto names = names_;
        const auto schemas = schemas_;
        const Rewriter rewriter([schemas](const std::string& name) { return schemas->count(name) > 0; },
                                [names](const std::string& name) { return names->count(name) > 0; });
        Rewritten r = rewriter.rewrite(definition_.body);
        if (r.kind != Rewritten::Kind::Statement)
            throw core::EDatabaseError("The body of the function " + definition_.name + " must be one SELECT");
        SqliteStatement stmt(db_, r.statement.sql, true);
        std::vector<int> plan(r.statement.slots.size(), FromNull);
        for (size_t i = 0; i < plan.size(); ++i) {
            const std::string& marker = r.statement.slots[i];
            if (marker.empty() || marker[0] != ':') {
                plan[i] = FromHidden;
                continue;
            }
            const auto& params = definition_.parameters;
            const auto it = std::find(params.begin(), params.end(), marker.substr(1));
            if (it != params.end())
                plan[i] = static_cast<int>(it - params.begin());
        }
        // Bound session values (SYSDATE, USER, formats) change between calls.
        pure_ = std::find(plan.begin(), plan.end(), FromHidden) == plan.end() &&
                dependsOnBindingsOnly(db_, r.statement.sql);
        statements_.push_back(std::move(stmt));
        plan_ = std::move(plan);
        rewritten_ = std::move(r.statement);
    }

    // Runs the statement and gives its result to ctx; keeps it under *key when key is given.
    void run(SqliteStatement& stmt, sqlite3_context* ctx, int argc, sqlite3_value** argv, const std::string* key) {
        stmt.reset();
        for (size_t i = 0; i < plan_.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const int source = plan_[i];
            if (source == FromHidden)
                state_.bindHidden(stmt, index, rewritten_->slots[i]);
            else if (source >= 0 && source < argc && sqlite3_bind_value(stmt.get(), index, argv[source]) != SQLITE_OK)
                throwSqliteError(db_);
        }
        try {
            const sqlite3_value* result = stmt.step() ? sqlite3_column_value(stmt.get(), 0) : nullptr;
            if (result)
                sqlite3_result_value(ctx, const_cast<sqlite3_value*>(result));
            else
                sqlite3_result_null(ctx);
            if (key)
                memo_.keep(*key, result);
        } catch (...) {
            stmt.reset();
            throw;
        }
        stmt.reset();
    }

    sqlite3* db_;
    RoutineDefinition definition_;
    std::shared_ptr<const RoutineNames> names_;
    std::shared_ptr<const SchemaNames> schemas_;
    SessionState state_;
    std::optional<RewrittenStatement> rewritten_;
    std::deque<SqliteStatement> statements_;  // one per level of nesting; a deque keeps those in use in place
    size_t levels_ = 0;                       // levels running
    std::vector<int> plan_;
    bool pure_ = false;
    ResultMemo memo_;
    std::optional<unsigned> catalogVersion_;  // the file's data version when the catalog was last read
    bool current_ = true;                     // the catalog still defines the routine as registered
};

}  // namespace

RoutineFunctions::RoutineFunctions(sqlite3* db) : db_(db) {}

RoutineFunctions::~RoutineFunctions() { removeAll(); }

void RoutineFunctions::install(const std::vector<RoutineDefinition>& routines, const SchemaNames& schemas) {
    auto names = std::make_shared<RoutineNames>();
    const auto schemaNames = std::make_shared<const SchemaNames>(schemas);
    for (const RoutineDefinition& r : routines)
        names->insert(r.name);

    std::set<std::pair<std::string, int>> wanted;
    for (const RoutineDefinition& r : routines) {
        if (r.kind != RoutineKind::Function)
            continue;
        const std::string name = Rewriter::functionName(r.name);
        const int arguments = static_cast<int>(r.parameters.size());
        auto function = std::make_unique<RoutineFunction>(db_, r, names, schemaNames);
        // On failure SQLite itself runs the destroy callback, so ownership passes before the call.
        if (sqlite3_create_function_v2(db_, name.c_str(), arguments, SQLITE_UTF8, function.release(),
                                       RoutineFunction::invoke, nullptr, nullptr,
                                       RoutineFunction::destroy) != SQLITE_OK)
            throw core::EDatabaseError("Cannot register the function " + r.name + ": " + sqlite3_errmsg(db_));
        // Recorded at once, so whatever was registered before a failure is still taken away later.
        registered_.emplace(name, arguments);
        wanted.emplace(name, arguments);
    }
    for (auto it = registered_.begin(); it != registered_.end();) {
        if (wanted.count(*it)) {
            ++it;
            continue;
        }
        sqlite3_create_function_v2(db_, it->first.c_str(), it->second, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
        it = registered_.erase(it);
    }
}

void RoutineFunctions::removeAll() {
    for (const auto& [name, arguments] : registered_)
        sqlite3_create_function_v2(db_, name.c_str(), arguments, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    registered_.clear();
}

}  // namespace sql::engine
